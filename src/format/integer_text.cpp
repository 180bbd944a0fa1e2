// The integer formatters itoa, ltoa, utoa, ultoa, their 64-bit forms
// _i64toa and _ui64toa, and the wide forms of all of them; and the digit
// generation they share with the formatted output engine.
#include <errno.h>
#include <stdlib.h>
#include "core/errors.h"
#include "format/integer_text.h"

namespace brt::format {

namespace {

// "00" to "99": radix 10 makes two digits for each division.
struct digit_pairs {
    char text[200];
};
constexpr digit_pairs make_pairs() {
    digit_pairs t{};
    for (int i = 0; i < 100; ++i) {
        t.text[2 * i] = static_cast<char>('0' + i / 10);
        t.text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}
constexpr digit_pairs pairs = make_pairs();

}  // namespace

char *unsigned_digits(char *end, unsigned long v, unsigned radix, const char *digits) {
    char *p = end;
    if (radix == 10) {
        // Division by a constant compiles to a multiplication.
        while (v >= 100) {
            unsigned long q = v / 100;
            const char *pair = pairs.text + 2 * (v - q * 100);
            p -= 2;
            p[0] = pair[0];
            p[1] = pair[1];
            v = q;
        }
        if (v >= 10) {
            p -= 2;
            p[0] = pairs.text[2 * v];
            p[1] = pairs.text[2 * v + 1];
        } else {
            *--p = static_cast<char>('0' + v);
        }
        return p;
    }
    if ((radix & (radix - 1)) == 0) {
        unsigned shift = 1;
        while ((1u << shift) != radix) ++shift;
        unsigned long mask = radix - 1;
        do {
            *--p = digits[v & mask];
            v >>= shift;
        } while (v);
        return p;
    }
    do {
        *--p = digits[v % radix];
        v /= radix;
    } while (v);
    return p;
}

char *unsigned_digits64(char *end, unsigned long long v, unsigned radix, const char *digits) {
    char *p = end;
    if (radix == 10) {
        while (v >> 32) {
            unsigned group;
            v = divide64(v, 1000000000u, group);
            char *stop = p - 9;
            p = unsigned_digits(p, group, 10);
            while (p != stop) *--p = '0';
        }
    } else if ((radix & (radix - 1)) == 0) {
        unsigned shift = 1;
        while ((1u << shift) != radix) ++shift;
        unsigned mask = radix - 1;
        while (v >> 32) {
            *--p = digits[static_cast<unsigned>(v) & mask];
            v >>= shift;
        }
    } else {
        while (v >> 32) {
            unsigned digit;
            v = divide64(v, radix, digit);
            *--p = digits[digit];
        }
    }
    // What is left fits 32 bits.
    return unsigned_digits(p, static_cast<unsigned long>(v), radix, digits);
}

namespace {

// Writes a minus sign when asked, the digits of v and a terminator into
// buf; a radix outside 2 to 36 gives an empty text and EINVAL.
template <typename Char, typename Value>
Char *format_to(Char *buf, Value v, int radix, bool minus) {
    if (radix < 2 || radix > 36) {
        buf[0] = 0;
        set_errno(EINVAL);
        return buf;
    }
    char digits[max_digits64];
    char *end = digits + max_digits64;
    const unsigned r = static_cast<unsigned>(radix);
    const char *p = sizeof(Value) == 8 ? unsigned_digits64(end, v, r)
                                       : unsigned_digits(end, static_cast<unsigned long>(v), r);
    Char *out = buf;
    if (minus) *out++ = '-';
    while (p != end) *out++ = static_cast<unsigned char>(*p++);
    *out = 0;
    return buf;
}

// itoa, ltoa and _i64toa: radix 10 shows the sign, every other radix the
// bits. Signed is long or long long.
template <typename Signed> struct bits_of;
template <> struct bits_of<long> { using type = unsigned long; };
template <> struct bits_of<long long> { using type = unsigned long long; };

template <typename Char, typename Signed>
Char *format_signed(Signed v, Char *buf, int radix) {
    using Bits = typename bits_of<Signed>::type;
    bool minus = radix == 10 && v < 0;
    Bits bits = static_cast<Bits>(v);
    return format_to(buf, minus ? 0 - bits : bits, radix, minus);
}

template <typename Char, typename Unsigned>
Char *format_unsigned(Unsigned v, Char *buf, int radix) {
    return format_to(buf, v, radix, false);
}

}  // namespace
}  // namespace brt::format

using namespace brt::format;

// Also exported as _itoa and _ltoa.
extern "C" char *itoa(int v, char *buf, int radix) { return format_signed(static_cast<long>(v), buf, radix); }
extern "C" char *ltoa(long v, char *buf, int radix) { return format_signed(v, buf, radix); }
extern "C" char *utoa(unsigned v, char *buf, int radix) {
    return format_unsigned(static_cast<unsigned long>(v), buf, radix);
}
extern "C" char *ultoa(unsigned long v, char *buf, int radix) { return format_unsigned(v, buf, radix); }

// Also exported as _uitoa, _ultoa, _uutoa and _uultoa.
extern "C" wchar_t *_witoa(int v, wchar_t *buf, int radix) { return format_signed(static_cast<long>(v), buf, radix); }
extern "C" wchar_t *_wltoa(long v, wchar_t *buf, int radix) { return format_signed(v, buf, radix); }
extern "C" wchar_t *_wutoa(unsigned v, wchar_t *buf, int radix) {
    return format_unsigned(static_cast<unsigned long>(v), buf, radix);
}
extern "C" wchar_t *_wultoa(unsigned long v, wchar_t *buf, int radix) {
    return format_unsigned(v, buf, radix);
}

// 64-bit forms. _i64toa is also exported as lltoa, _ui64toa as ulltoa.
extern "C" char *_i64toa(long long v, char *buf, int radix) { return format_signed(v, buf, radix); }
extern "C" char *_ui64toa(unsigned long long v, char *buf, int radix) {
    return format_unsigned(v, buf, radix);
}
extern "C" wchar_t *_i64tow(long long v, wchar_t *buf, int radix) { return format_signed(v, buf, radix); }
extern "C" wchar_t *_ui64tow(unsigned long long v, wchar_t *buf, int radix) {
    return format_unsigned(v, buf, radix);
}
