// Reading the text of a floating number, as strtod reads it: spaces, a
// sign, then a decimal number with an optional exponent, a hexadecimal
// one (0x, hex digits with an optional point, an optional binary
// exponent p), inf, infinity or nan with an optional (n-char-sequence),
// letters in either case. One template serves byte and wide text.
#pragma once
#include <stdint.h>

namespace brt::fptext {

// Significant decimal digits kept; later ones count only as non-zero or
// not. 800 digits decide every double (its halfway points have at most
// 767), and every float.
inline constexpr int max_digits = 800;

struct scanned_number {
    enum kind_t { none, finite, infinite, nan } kind = none;
    bool negative = false;
    bool hex = false;
    // Decimal: value = digits * 10^exp10, digits without leading or
    // trailing zeros (none at all for zero), plus a non-zero amount below
    // the last kept digit when sticky.
    char digits[max_digits];
    int ndigits = 0;
    int exp10 = 0;
    bool sticky = false;
    // Hexadecimal: value = (hex_hi * 2^64 + hex_lo) * 2^hex_exp2 (+ sticky):
    // 32 significant hex digits, more than any format needs to round.
    uint64_t hex_hi = 0, hex_lo = 0;
    int hex_exp2 = 0;
};

namespace scan_detail {
inline constexpr int exponent_clamp = 100000000;
inline int lower(unsigned c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }
inline int hex_value(unsigned c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}
template <typename Char>
bool word_at(const Char *s, const char *w) {
    for (; *w; ++s, ++w)
        if (lower(static_cast<unsigned>(*s)) != *w) return false;
    return true;
}
// An optional exponent: the letter, a sign, at least one digit. Returns
// where it ends (s when there is none).
template <typename Char>
const Char *exponent_at(const Char *s, int letter, int &value) {
    if (lower(static_cast<unsigned>(*s)) != letter) return s;
    const Char *p = s + 1;
    bool neg = false;
    if (*p == '+' || *p == '-') neg = *p++ == '-';
    if (!(*p >= '0' && *p <= '9')) return s;
    int v = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (v < exponent_clamp) v = v * 10 + (*p - '0');
    value = neg ? -v : v;
    return p;
}
}  // namespace scan_detail

// Returns the end of the number, or s itself when there is none.
template <typename Char>
const Char *scan_number(const Char *s, scanned_number &n) {
    using namespace scan_detail;
    const Char *p = s;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    if (*p == '+' || *p == '-') n.negative = *p++ == '-';
    if (word_at(p, "inf")) {
        n.kind = scanned_number::infinite;
        return word_at(p + 3, "inity") ? p + 8 : p + 3;
    }
    if (word_at(p, "nan")) {
        n.kind = scanned_number::nan;
        p += 3;
        if (*p == '(') {
            const Char *q = p + 1;
            while ((*q >= '0' && *q <= '9') || (lower(static_cast<unsigned>(*q)) >= 'a' && lower(static_cast<unsigned>(*q)) <= 'z') || *q == '_') ++q;
            if (*q == ')') p = q + 1;
        }
        return p;
    }
    if (*p == '0' && lower(static_cast<unsigned>(p[1])) == 'x' &&
        (hex_value(static_cast<unsigned>(p[2])) >= 0 || (p[2] == '.' && hex_value(static_cast<unsigned>(p[3])) >= 0))) {
        n.kind = scanned_number::finite;
        n.hex = true;
        p += 2;
        int sig_digits = 0;
        long exp2 = 0;
        bool point = false;
        for (;; ++p) {
            if (*p == '.' && !point) {
                point = true;
                continue;
            }
            int v = hex_value(static_cast<unsigned>(*p));
            if (v < 0) break;
            if (sig_digits == 0 && v == 0) {
                if (point) exp2 -= 4;
                continue;
            }
            if (sig_digits < 32) {
                n.hex_hi = n.hex_hi << 4 | n.hex_lo >> 60;
                n.hex_lo = n.hex_lo << 4 | v;
                ++sig_digits;
                if (point) exp2 -= 4;
            } else {
                n.sticky |= v != 0;
                if (!point && exp2 < exponent_clamp) exp2 += 4;
            }
        }
        int e = 0;
        p = exponent_at(p, 'p', e);
        exp2 += e;
        if (exp2 > exponent_clamp) exp2 = exponent_clamp;
        if (exp2 < -exponent_clamp) exp2 = -exponent_clamp;
        n.hex_exp2 = static_cast<int>(exp2);
        return p;
    }
    // Decimal.
    bool point = false, any = false;
    long scale = 0;  // places after the point among the digits read, less those dropped
    for (;; ++p) {
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (!(*p >= '0' && *p <= '9')) break;
        any = true;
        int v = *p - '0';
        if (n.ndigits == 0 && v == 0) {
            if (point) ++scale;
            continue;
        }
        if (n.ndigits < max_digits) {
            n.digits[n.ndigits++] = static_cast<char>(v);
            if (point) ++scale;
        } else {
            n.sticky |= v != 0;
            if (!point && scale > -exponent_clamp) --scale;
        }
    }
    if (!any) return s;
    n.kind = scanned_number::finite;
    int e = 0;
    p = exponent_at(p, 'e', e);
    // Trailing zeros go into the exponent.
    while (n.ndigits > 0 && n.digits[n.ndigits - 1] == 0) {
        --n.ndigits;
        --scale;
    }
    long total = e - scale;
    if (total > exponent_clamp) total = exponent_clamp;
    if (total < -exponent_clamp) total = -exponent_clamp;
    n.exp10 = static_cast<int>(total);
    return p;
}

}  // namespace brt::fptext
