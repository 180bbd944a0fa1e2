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

// Only kind, negative, hex and sticky start set: the scan sets the fields
// of the form it finds, and fill_digits those of the digit buffer.
struct scanned_number {
    enum kind_t { none, finite, infinite, nan } kind = none;
    bool negative = false;
    bool hex = false;
    bool sticky = false;  // a non-zero amount below the last digit kept
    // Decimal, once fill_digits ran: value = digits * 10^exp10, digits
    // without leading or trailing zeros (none at all for zero), plus the
    // sticky amount.
    char digits[max_digits];
    int ndigits;
    int exp10;
    // Where the significant digits lie in the text (fill_digits reads
    // them), how many there are, and value = (those digits) * 10^base.
    const void *int_begin, *int_end, *frac_begin, *frac_end;
    long sig, base;
    // The first 19 significant digits: value ~= w * 10^w_exp10, exactly
    // when w_exact (the digits after them are zeros).
    uint64_t w;
    int w_exp10;
    bool w_exact;
    // Hexadecimal: value = (hex_hi * 2^64 + hex_lo) * 2^hex_exp2 (+ sticky):
    // 32 significant hex digits, more than any format needs to round.
    uint64_t hex_hi, hex_lo;
    int hex_exp2;
};

namespace scan_detail {
inline constexpr int exponent_clamp = 100000000;
inline int lower(unsigned c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }
inline int clamp_exponent(long e) {
    return static_cast<int>(e > exponent_clamp ? exponent_clamp : e < -exponent_clamp ? -exponent_clamp : e);
}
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
__attribute__((always_inline)) inline const Char *exponent_at(const Char *s, int letter, int &value) {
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
    unsigned first = static_cast<unsigned>(*p) | 0x20;
    if (first == 'i' && word_at(p, "inf")) {
        n.kind = scanned_number::infinite;
        return word_at(p + 3, "inity") ? p + 8 : p + 3;
    }
    if (first == 'n' && word_at(p, "nan")) {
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
        n.hex_hi = n.hex_lo = 0;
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
    // Decimal: the runs of integer and fraction digits are found first,
    // then the first 19 significant digits make w for the fast path. The
    // digit buffer of the exact path is filled only when that path runs
    // (fill_digits).
    const Char *ib = p;
    while (static_cast<unsigned>(*p) - '0' <= 9) ++p;
    const Char *ie = p, *fb = p, *fe = p;
    if (*p == '.') {
        fb = ++p;
        while (static_cast<unsigned>(*p) - '0' <= 9) ++p;
        fe = p;
    }
    if (ib == ie && fb == fe) return s;
    n.kind = scanned_number::finite;
    int e = 0;
    p = exponent_at(p, 'e', e);
    // Leading zeros are no significant digits.
    while (ib != ie && *ib == '0') ++ib;
    long places = static_cast<long>(fe - fb);
    if (ib == ie)
        while (fb != fe && *fb == '0') ++fb;
    n.int_begin = ib;
    n.int_end = ie;
    n.frac_begin = fb;
    n.frac_end = fe;
    long sig = static_cast<long>((ie - ib) + (fe - fb));
    n.sig = sig;
    n.base = e - places;  // value = (all significant digits) * 10^base
    // w: up to 19 digits, nine at a time in 32 bits.
    uint64_t w = 0;
    uint32_t group = 0;
    int group_n = 0, taken = 0;
    const Char *q = ib, *qe = ie;
    bool in_frac = false;
    for (; taken < 19; ++q) {
        if (q == qe) {
            if (in_frac) break;
            in_frac = true;
            q = fb - 1;
            qe = fe;
            continue;
        }
        group = group * 10 + (static_cast<unsigned>(*q) - '0');
        ++taken;
        if (++group_n == 9) {
            w = w * 1000000000u + group;
            group = 0;
            group_n = 0;
        }
    }
    static constexpr uint32_t pow10_9[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    n.w = w * pow10_9[group_n] + group;
    // The digits after the first 19: any non-zero makes w inexact.
    bool exact = true;
    for (;; ++q) {
        if (q == qe) {
            if (in_frac) break;
            in_frac = true;
            q = fb - 1;
            qe = fe;
            continue;
        }
        if (*q != '0') {
            exact = false;
            break;
        }
    }
    n.w_exact = exact;
    n.w_exp10 = clamp_exponent(n.base + (sig - taken));
    return p;
}

// Fills the digit buffer of a scanned decimal number for the exact path.
template <typename Char>
void fill_digits(scanned_number &n) {
    using namespace scan_detail;
    int k = 0;
    const Char *runs[2][2] = {{static_cast<const Char *>(n.int_begin), static_cast<const Char *>(n.int_end)},
                              {static_cast<const Char *>(n.frac_begin), static_cast<const Char *>(n.frac_end)}};
    for (auto &run : runs)
        for (const Char *q = run[0]; q != run[1]; ++q) {
            if (k < max_digits) n.digits[k++] = static_cast<char>(*q - '0');
            else n.sticky |= *q != '0';
        }
    long exp10 = n.base + (n.sig - k);
    // Trailing zeros go into the exponent.
    while (k > 0 && n.digits[k - 1] == 0) {
        --k;
        ++exp10;
    }
    n.ndigits = k;
    n.exp10 = clamp_exponent(exp10);
}

}  // namespace brt::fptext
