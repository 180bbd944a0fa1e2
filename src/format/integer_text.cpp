// The integer formatters itoa, ltoa, utoa, ultoa and their wide forms, and
// the digit generation they share with the formatted output engine.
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

namespace {

// Writes a minus sign when asked, the digits of v and a terminator into
// buf; a radix outside 2 to 36 gives an empty text and EINVAL.
template <typename Char>
Char *format_to(Char *buf, unsigned long v, int radix, bool minus) {
    if (radix < 2 || radix > 36) {
        buf[0] = 0;
        set_errno(EINVAL);
        return buf;
    }
    char digits[max_digits];
    char *end = digits + max_digits;
    const char *p = unsigned_digits(end, v, static_cast<unsigned>(radix));
    Char *out = buf;
    if (minus) *out++ = '-';
    while (p != end) *out++ = static_cast<unsigned char>(*p++);
    *out = 0;
    return buf;
}

// itoa and ltoa: radix 10 shows the sign, every other radix the bits.
template <typename Char>
Char *format_signed(long v, Char *buf, int radix) {
    bool minus = radix == 10 && v < 0;
    unsigned long bits = static_cast<unsigned long>(v);
    return format_to(buf, minus ? 0 - bits : bits, radix, minus);
}

template <typename Char>
Char *format_unsigned(unsigned long v, Char *buf, int radix) {
    return format_to(buf, v, radix, false);
}

}  // namespace
}  // namespace brt::format

using namespace brt::format;

// Also exported as _itoa and _ltoa.
extern "C" char *itoa(int v, char *buf, int radix) { return format_signed(v, buf, radix); }
extern "C" char *ltoa(long v, char *buf, int radix) { return format_signed(v, buf, radix); }
extern "C" char *utoa(unsigned v, char *buf, int radix) { return format_unsigned(v, buf, radix); }
extern "C" char *ultoa(unsigned long v, char *buf, int radix) { return format_unsigned(v, buf, radix); }

// Also exported as _uitoa, _ultoa, _uutoa and _uultoa.
extern "C" wchar_t *_witoa(int v, wchar_t *buf, int radix) { return format_signed(v, buf, radix); }
extern "C" wchar_t *_wltoa(long v, wchar_t *buf, int radix) { return format_signed(v, buf, radix); }
extern "C" wchar_t *_wutoa(unsigned v, wchar_t *buf, int radix) { return format_unsigned(v, buf, radix); }
extern "C" wchar_t *_wultoa(unsigned long v, wchar_t *buf, int radix) {
    return format_unsigned(v, buf, radix);
}
