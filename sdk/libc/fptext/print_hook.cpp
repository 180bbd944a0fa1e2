// The print routine of the floating-point text component: e E f F g G
// into the engine's 40-character work buffer and run lengths.
//
// The text goes into buffer[1..39] (the sign, if any, into buffer[0]), and
// runs of zeros are counted rather than written, at most two of them: one
// after the body and one at the end. Digits are those of the exact binary
// value rounded half to even. A conversion that asks for more significant
// digits than 39 characters can hold gets the leading digits, correctly
// rounded, and zeros after them: at most 36 digits for f, 33 for e and g
// (32 for long doubles, whose exponents take four digits).
//
// L (SPEC_LONG_DOUBLE) takes the compiler's long double: the x87 80-bit
// value in a 12-byte argument slot.
#include <fptext.h>
#include <stdint.h>
#include "decimal_digits.h"
#include "fptext_internal.h"

namespace brt::fptext {
namespace {

constexpr int text_room = 39;
constexpr int max_precision = 0x7FFFFFFF - 64;

// The text being built, with its two zero runs.
struct text_out {
    char *p;
    int len = 0;
    int runs = 0;  // zero runs placed so far
    int body_chars = 0, body_zeros = 0, tail_zeros = 0;

    void put(char c) { p[len++] = c; }
    void put(const char *s, int n) {
        for (int i = 0; i < n; ++i) p[len++] = s[i];
    }
    void zeros(int count) {
        if (count <= 0) return;
        if (runs == 0) {
            body_chars = len;
            body_zeros = count;
        } else {
            tail_zeros += count;
        }
        ++runs;
    }
    int tail_chars() const { return runs ? len - body_chars : 0; }
    int body() const { return runs ? body_chars : len; }
};

// Digits at places exp10 down to exp10 - n + 1, printed with `frac`
// places after the point (every digit lies at or above place -frac).
void layout_fixed(text_out &t, const char *d, int n, int exp10, int frac, bool alt) {
    if (n == 0) {
        t.put('0');
        if (frac > 0 || alt) t.put('.');
        t.zeros(frac);
        return;
    }
    if (exp10 < 0) {
        t.put('0');
        t.put('.');
        t.zeros(-exp10 - 1);
        t.put(d, n);
        t.zeros(frac - (-exp10 - 1) - n);
        return;
    }
    int int_digits = exp10 + 1;
    if (n <= int_digits) {
        t.put(d, n);
        t.zeros(int_digits - n);
        if (frac > 0 || alt) t.put('.');
        t.zeros(frac);
        return;
    }
    t.put(d, int_digits);
    t.put('.');
    t.put(d + int_digits, n - int_digits);
    t.zeros(frac - (n - int_digits));
}

// d[0].d[1..n-1], zeros up to `frac` places, then the exponent.
void layout_exponent(text_out &t, const char *d, int n, int frac, int exp10, bool alt, bool upper) {
    t.put(d[0]);
    if (frac > 0 || alt) t.put('.');
    t.put(d + 1, n - 1);
    t.zeros(frac - (n - 1));
    // The exponent follows a zero run only as the tail: fine, it is text.
    t.put(upper ? 'E' : 'e');
    t.put(exp10 < 0 ? '-' : '+');
    unsigned e = exp10 < 0 ? -exp10 : exp10;
    char rev[6];
    int k = 0;
    do rev[k++] = static_cast<char>('0' + e % 10); while (e /= 10);
    if (k < 2) rev[k++] = '0';
    while (k) t.put(rev[--k]);
}

struct request {
    char conv;   // e f g (lower case)
    bool upper;  // E F G
    bool alt;
    int precision;
    int exp_digits;  // widest exponent of the type
};

void format_finite(text_out &t, const request &r, uint64_t m, int e2) {
    // The dot, "e", the exponent's sign and digits leave the rest for
    // digits; f needs room for "0." and a carry.
    const int cap_f = text_room - 3, cap_eg = text_room - 1 - 2 - r.exp_digits;
    decimal_digits dd;
    if (r.conv == 'f') {
        int p = r.precision;
        if (m == 0) {
            layout_fixed(t, nullptr, 0, 0, p, r.alt);
            return;
        }
        // Too many digits when the value rounded to cap_f digits has more
        // than cap_f places down to the last one asked for.
        int k = estimate_exp10(m, e2);
        bool capped = false;
        if (k + 1 + static_cast<long long>(p) >= cap_f) {
            round_significant(m, e2, cap_f, dd);
            capped = dd.exp10 + 1 + static_cast<long long>(p) > cap_f;
        }
        if (!capped) {
            if (k + 2 + p < 0) dd.n = 0;  // below 10^-p / 10: rounds to zero
            else round_at_place(m, e2, p, dd);
        }
        layout_fixed(t, dd.d, dd.n, dd.exp10, p, r.alt);
        return;
    }
    if (r.conv == 'e') {
        int p = r.precision;
        int digits = p >= cap_eg ? cap_eg : p + 1;
        if (m == 0) {
            dd.d[0] = '0';
            dd.n = 1;
            dd.exp10 = 0;
        } else {
            round_significant(m, e2, digits, dd);
        }
        layout_exponent(t, dd.d, dd.n, p, dd.exp10, r.alt, r.upper);
        return;
    }
    // g: the style of e with precision P - 1 decides.
    int P = r.precision == 0 ? 1 : r.precision;
    int digits = P > cap_eg ? cap_eg : P;
    if (m == 0) {
        dd.d[0] = '0';
        dd.n = 1;
        dd.exp10 = 0;
    } else {
        round_significant(m, e2, digits, dd);
    }
    int x = dd.exp10;
    int n = dd.n;
    if (P > x && x >= -4) {
        int frac = P - 1 - x;
        if (!r.alt) {
            while (n > 1 && n > x + 1 && dd.d[n - 1] == '0') --n;
            frac = n - x - 1 > 0 ? n - x - 1 : 0;
        }
        layout_fixed(t, dd.d, n, x, frac, r.alt);
    } else {
        int frac = P - 1;
        if (!r.alt) {
            while (n > 1 && dd.d[n - 1] == '0') --n;
            frac = n - 1;
        }
        layout_exponent(t, dd.d, n, frac, x, r.alt, r.upper);
    }
}

// The fields the routine reads and writes, in either record form (the
// wide one has 16-bit character fields and unaligned runs).
struct record_view {
    int precision;
    unsigned flags;
    char conv;
    char *pad_char;  // a char, or the low byte of a 16-bit unit
    char *runs;      // six ints, possibly unaligned
};

record_view view(print_spec *spec) {
    record_view v;
    char *base = reinterpret_cast<char *>(spec);
    if (_EFG_IS_WIDE_SPEC(spec)) {
        auto *w = reinterpret_cast<wprint_spec *>(spec);
        v.precision = w->precision;
        v.flags = w->flags;
        v.conv = static_cast<char>(w->conversion);
        v.pad_char = base + __builtin_offsetof(wprint_spec, pad_char);
        v.runs = base + __builtin_offsetof(wprint_spec, lead_chars);
    } else {
        v.precision = spec->precision;
        v.flags = spec->flags;
        v.conv = spec->conversion;
        v.pad_char = base + __builtin_offsetof(print_spec, pad_char);
        v.runs = base + __builtin_offsetof(print_spec, lead_chars);
    }
    return v;
}

}  // namespace

void format_value(char *buffer, const float_value &v, const print_request &pr, print_result &res) {
    char conv = pr.conversion;
    request r;
    r.upper = conv >= 'A' && conv <= 'Z';
    r.conv = static_cast<char>(r.upper ? conv + ('a' - 'A') : conv);
    r.alt = pr.flags & SPEC_ALT;
    // A precision within a few places of INT_MAX is taken as a little
    // less, so the place arithmetic below cannot overflow (such a text
    // is longer than any count can say anyway).
    r.precision = pr.precision < 0 ? 6 : pr.precision > max_precision ? max_precision : pr.precision;
    r.exp_digits = v.long_double ? 4 : 3;

    int lead = 0;
    if (v.negative) buffer[lead++] = '-';
    else if (pr.flags & SPEC_PLUS) buffer[lead++] = '+';
    else if (pr.flags & SPEC_BLANK) buffer[lead++] = ' ';

    text_out t;
    t.p = buffer + 1;
    res.space_pad = false;
    if (v.kind != float_value::finite) {
        const char *word = v.kind == float_value::infinite ? (r.upper ? "INF" : "inf")
                                                           : (r.upper ? "NAN" : "nan");
        t.put(word, 3);
        res.space_pad = true;  // zero fill does not apply to words
    } else {
        format_finite(t, r, v.mantissa, v.exp2);
    }
    res.lead_chars = lead;
    res.body_chars = t.body();
    res.body_zeros = t.body_zeros;
    res.tail_chars = t.tail_chars();
    res.tail_zeros = t.tail_zeros;
}

float_value decode_double(uint64_t bits) {
    float_value v;
    v.long_double = false;
    v.negative = bits >> 63;
    int ex = static_cast<int>(bits >> 52) & 0x7FF;
    uint64_t frac = bits & ((1ull << 52) - 1);
    if (ex == 0x7FF) {
        v.kind = frac ? float_value::nan : float_value::infinite;
        return v;
    }
    v.kind = float_value::finite;
    v.mantissa = ex ? frac | (1ull << 52) : frac;
    v.exp2 = (ex ? ex : 1) - 1075;
    return v;
}

float_value decode_extended(uint64_t mantissa, unsigned sign_exp) {
    float_value v;
    v.long_double = true;
    v.negative = (sign_exp >> 15) & 1;
    int ex = static_cast<int>(sign_exp & 0x7FFF);
    if (ex == 0x7FFF) {
        v.kind = (mantissa << 1) ? float_value::nan : float_value::infinite;
        return v;
    }
    v.kind = float_value::finite;
    v.mantissa = mantissa;
    v.exp2 = (ex ? ex : 1) - 16383 - 63;
    return v;
}

}  // namespace brt::fptext

extern "C" void __cdecl __brt_fptext_print(char *buffer, va_list *cursor, print_spec *spec) {
    using namespace brt::fptext;
    record_view rv = view(spec);
    float_value v;
    if (rv.flags & SPEC_LONG_DOUBLE) {
        long double x = va_arg(*cursor, long double);
        unsigned char raw[10];
        __builtin_memcpy(raw, &x, 10);
        uint64_t mant;
        __builtin_memcpy(&mant, raw, 8);
        v = decode_extended(mant, raw[8] | (raw[9] << 8));
    } else {
        double x = va_arg(*cursor, double);
        uint64_t bits;
        __builtin_memcpy(&bits, &x, 8);
        v = decode_double(bits);
    }
    print_request pr{rv.conv, rv.flags, rv.precision};
    print_result res;
    format_value(buffer, v, pr, res);
    int runs[6] = {res.lead_chars, 0, res.body_chars, res.body_zeros, res.tail_chars, res.tail_zeros};
    __builtin_memcpy(rv.runs, runs, sizeof runs);
    // The engine zero-fills by pad_char: words get spaces. (The wide
    // record's pad_char is ' ' or '0' too, so its high byte is 0 already.)
    if (res.space_pad) *rv.pad_char = ' ';
}
