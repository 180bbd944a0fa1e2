// The integer parsers behind atoi, strtol, strtoul and their wide forms,
// one template over the character width.
#pragma once
#include <errno.h>
#include "string/chartype.h"

namespace brt::format {

// A character as the parsers see it: a byte or a 16-bit unit.
inline unsigned text_unit(char c) { return static_cast<unsigned char>(c); }
inline unsigned text_unit(wchar_t c) { return static_cast<unsigned short>(c); }

inline bool text_space(unsigned u) { return chartype::wide_classes(u) & chartype::SPACE; }

// Not a digit in any base.
inline constexpr unsigned no_digit = 37;

struct digit_table {
    unsigned char value[256];
};
constexpr digit_table make_digit_table() {
    digit_table t{};
    for (unsigned i = 0; i < 256; ++i) t.value[i] = no_digit;
    for (unsigned i = 0; i < 10; ++i) t.value['0' + i] = static_cast<unsigned char>(i);
    for (unsigned i = 0; i < 26; ++i) {
        t.value['a' + i] = static_cast<unsigned char>(10 + i);
        t.value['A' + i] = static_cast<unsigned char>(10 + i);
    }
    return t;
}
// 0-9 for the digits, 10-35 for the letters of either case.
inline constexpr digit_table digit_values = make_digit_table();

inline unsigned digit_value(unsigned u) { return u > 0xFF ? no_digit : digit_values.value[u]; }

template <typename U> struct limit_table {
    U value[37];
};
template <typename U> constexpr limit_table<U> make_limit_table() {
    limit_table<U> t{};
    for (unsigned b = 2; b <= 36; ++b) t.value[b] = static_cast<U>(~U{0}) / b;
    return t;
}
// The largest value that can take one more digit of base b without
// leaving the bits of U (before the digit is added): 32 bits for strtol,
// 64 for strtoll.
template <typename U> inline constexpr limit_table<U> overflow_limits = make_limit_table<U>();

template <typename U> struct parse_result {
    U value;
    int error;  // 0, EDOM or ERANGE
};

template <typename Char>
inline bool is_x(Char c) { return c == 'x' || c == 'X'; }

// strtol and strtoul (U of 32 bits), strtoll and strtoull (64 bits),
// is_signed for the first of each: the value of the text at s in base (0
// for the prefix to choose 8, 10 or 16), the address after the digits
// through end, or s when no digit was taken. Overflow saturates at the
// limits of U's width.
template <typename U, typename Char>
parse_result<U> parse_integer(const Char *s, Char **end, int base, bool is_signed) {
    if (end) *end = const_cast<Char *>(s);
    const Char *p = s;
    while (text_space(text_unit(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (base == 0) {
        if (p[0] != '0') base = 10;
        else base = is_x(p[1]) ? 16 : 8;
    }
    if (base < 2 || base > 36) return {0, EDOM};
    if (base == 16 && p[0] == '0' && is_x(p[1])) p += 2;

    const unsigned b = static_cast<unsigned>(base);
    const Char *first = p;
    U value = 0;
    unsigned d;
    if constexpr (sizeof(U) > 4) {
        // The leading digits while they fit 32 bits, in 32-bit arithmetic.
        const unsigned long limit32 = overflow_limits<unsigned long>.value[b];
        unsigned long v32 = 0;
        for (; (d = digit_value(text_unit(*p))) < b; ++p) {
            if (v32 > limit32) break;
            unsigned long next = v32 * b + d;
            if (next < v32) break;
            v32 = next;
        }
        value = v32;
    }
    const U limit = overflow_limits<U>.value[b];
    bool overflow = false;
    for (; (d = digit_value(text_unit(*p))) < b; ++p) {
        if (value > limit) {
            overflow = true;
        } else {
            U next = value * b + d;
            if (next < value) overflow = true;
            value = next;
        }
    }
    if (p == first) return {0, 0};
    if (end) *end = const_cast<Char *>(p);

    const U sign_bit = U{1} << (sizeof(U) * 8 - 1);
    if (is_signed && value >= sign_bit && !(negative && value == sign_bit)) overflow = true;
    if (overflow) {
        if (!is_signed) return {static_cast<U>(~U{0}), ERANGE};
        return {negative ? sign_bit : sign_bit - 1, ERANGE};
    }
    return {negative ? 0 - value : value, 0};
}

// atoi and atol (U of 32 bits), atoll and _atoi64 (64 bits): optional
// spaces and sign, then decimal digits, wrapping at the width of U without
// any error.
template <typename U, typename Char>
U parse_decimal(const Char *s) {
    while (text_space(text_unit(*s))) ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    U value = 0;
    for (unsigned d; (d = text_unit(*s) - '0') <= 9; ++s) value = value * 10 + d;
    return negative ? 0 - value : value;
}

}  // namespace brt::format
