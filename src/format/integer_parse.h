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

struct limit_table {
    unsigned long value[37];
};
constexpr limit_table make_limit_table() {
    limit_table t{};
    for (unsigned b = 2; b <= 36; ++b) t.value[b] = 0xFFFFFFFFul / b;
    return t;
}
// The largest value that can take one more digit of base b without
// leaving 32 bits (before the digit is added).
inline constexpr limit_table overflow_limits = make_limit_table();

struct parse_result {
    unsigned long value;
    int error;  // 0, EDOM or ERANGE
};

template <typename Char>
inline bool is_x(Char c) { return c == 'x' || c == 'X'; }

// strtol (is_signed) and strtoul: the value of the text at s in base (0
// for the prefix to choose 8, 10 or 16), the address after the digits
// through end, or s when no digit was taken. Overflow saturates.
template <typename Char>
parse_result parse_integer(const Char *s, Char **end, int base, bool is_signed) {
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
    const unsigned long limit = overflow_limits.value[b];
    const Char *first = p;
    unsigned long value = 0;
    bool overflow = false;
    for (unsigned d; (d = digit_value(text_unit(*p))) < b; ++p) {
        if (value > limit) {
            overflow = true;
        } else {
            unsigned long next = value * b + d;
            if (next < value) overflow = true;
            value = next;
        }
    }
    if (p == first) return {0, 0};
    if (end) *end = const_cast<Char *>(p);

    if (is_signed && value >= 0x80000000ul && !(negative && value == 0x80000000ul))
        overflow = true;
    if (overflow) {
        if (!is_signed) return {0xFFFFFFFFul, ERANGE};
        return {negative ? 0x80000000ul : 0x7FFFFFFFul, ERANGE};
    }
    return {negative ? 0 - value : value, 0};
}

// atoi and atol: optional spaces and sign, then decimal digits, wrapping
// at 32 bits without any error.
template <typename Char>
long parse_decimal(const Char *s) {
    while (text_space(text_unit(*s))) ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    unsigned long value = 0;
    for (unsigned d; (d = text_unit(*s) - '0') <= 9; ++s) value = value * 10 + d;
    return static_cast<long>(negative ? 0 - value : value);
}

}  // namespace brt::format
