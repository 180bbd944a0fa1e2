// Decimal to binary. Every format first tries the Eisel-Lemire method:
// the first 19 digits times a 128-bit power of five give the result
// whenever the truncation of the power cannot matter. Everything else
// (subnormal results, long doubles beyond the table's powers, the rare
// undecided case) goes through exact big-integer arithmetic.
#include "decimal_to_binary.h"
#include "pow5_table.h"
#include "wide_mul.h"

namespace brt::fptext {
namespace {

constexpr int parse_limbs = 530;  // 10^4933 and 5^5752 << 67 of long doubles
using big = bigint<parse_limbs>;


// w * 10^q as a magnitude in format f (whose significand, at most 63
// bits, lies in the product's top word), or false when undecided (also
// for subnormal results, left to the exact path).
// The same for a 64-bit significand (long doubles): the product, shifted
// to a full 192 bits, keeps its whole top word.
bool eisel_lemire_64(uint64_t w, int q, const float_format &f, rounded &r) {
    r = {0, 0, false};
    const int inf = f.emax - f.emin + 2, bias = 1 - f.emin;
    if (q < pow5_min || q > 308) return false;  // the exact path knows the range
    int lz = clz64(w);
    const pow5_entry &p = pow5(q);
    u192 prod = mul64x128(w << lz, p.hi, p.lo);
    int top = prod.w2 >> 63;
    uint64_t slack = 1;  // the truncated power's error, in units of the middle word
    if (!top) {
        prod.w2 = prod.w2 << 1 | prod.w1 >> 63;
        prod.w1 = prod.w1 << 1 | prod.w0 >> 63;
        prod.w0 <<= 1;
        slack = 2;
    }
    int lead = 190 + top + p.exp2 + q - lz;
    if (lead < f.emin || lead > f.emax) return false;
    bool exact_power = q >= 0 && q <= pow5_exact_max;
    uint64_t sig = prod.w2;
    rounding how = round_product({0, prod.w1}, prod.w0, {0, 1ull << 63}, exact_power, sig & 1, slack);
    if (how == rounding::undecided) return false;
    int biased = lead + bias;
    if (how == rounding::up && ++sig == 0) {
        sig = 1ull << 63;
        if (++biased >= inf) return false;
    }
    r.biased = biased;
    r.significand = sig;
    return true;
}

bool eisel_lemire(uint64_t w, int q, const float_format &f, rounded &r) {
    if (f.precision == 64) return eisel_lemire_64(w, q, f, r);
    r = {0, 0, false};
    const int inf = f.emax - f.emin + 2, bias = 1 - f.emin;
    if (q < pow5_min) {  // below 2^64 * 10^-343: rounds to zero
        r.range_error = true;
        return true;
    }
    if (q > 308) {
        r.biased = inf;
        r.range_error = true;
        return true;
    }
    int lz = clz64(w);
    const pow5_entry &p = pow5(q);
    uint64_t wn = w << lz;
    // The high half of the power first: the low half adds less than one
    // unit of the top word, which seldom matters.
    u128 high = mul64(wn, p.hi);
    int top = high.hi >> 63;  // the product has 192 bits, or 191
    int len = 191 + top;
    int lead = len - 1 + p.exp2 + q - lz;
    if (lead < f.emin) return false;
    if (lead > f.emax) {
        r.biased = inf;
        r.range_error = true;
        return true;
    }
    int t = len - f.precision - 128;  // fraction bits in the top word (10 or 11 for doubles)
    uint64_t below = high.hi & ((1ull << t) - 1), half_bit = 1ull << (t - 1);
    bool exact_power = q >= 0 && q <= pow5_exact_max;
    if (!exact_power || p.lo == 0) {
        // The true fraction lies in [below:lo, below:lo + 1:0).
        bool up = below >= half_bit, down = below + 1 < half_bit || (below + 1 == half_bit && high.lo == 0);
        if (exact_power && below == half_bit && high.lo == 0) up = (high.hi >> t) & 1;  // an exact tie
        if (up || down) {
            uint64_t sig = high.hi >> t;
            int biased = lead + bias;
            if (up && ++sig >> f.precision) {
                sig >>= 1;
                if (++biased >= inf) {
                    r.biased = inf;
                    r.range_error = true;
                    return true;
                }
            }
            r.biased = biased;
            r.significand = sig;
            return true;
        }
    }
    u192 prod = mul64x128(wn, p.hi, p.lo);
    uint64_t sig = prod.w2 >> t;
    u128 g = {prod.w2 & ((1ull << t) - 1), prod.w1};
    rounding how = round_product(g, prod.w0, {1ull << (t - 1), 0}, exact_power, sig & 1);
    if (how == rounding::undecided) return false;
    bool up = how == rounding::up;
    int biased = lead + bias;
    if (up && ++sig >> f.precision) {
        sig >>= 1;
        if (++biased >= inf) {
            r.biased = inf;
            r.range_error = true;
            return true;
        }
    }
    r.biased = biased;
    r.significand = sig;
    return true;
}

bool same(const rounded &a, const rounded &b) {
    return a.biased == b.biased && a.significand == b.significand && a.range_error == b.range_error;
}

rounded exact_decimal(const scanned_number &n, const float_format &f) {
    static constexpr uint32_t pow10_9[10] = {1, 10, 100, 1000, 10000, 100000, 1000000,
                                             10000000, 100000000, 1000000000};
    big x;
    x.set(0);
    for (int i = 0; i < n.ndigits;) {
        int k = n.ndigits - i < 9 ? n.ndigits - i : 9;
        uint32_t chunk = 0;
        for (int j = 0; j < k; ++j) chunk = chunk * 10 + n.digits[i + j];
        x.mul_add_small(pow10_9[k], chunk);
        i += k;
    }
    if (n.exp10 >= 0) {
        x.mul_pow10(n.exp10);
        return round_to(x, 0, n.sticky, f);
    }
    // digits / (5^F * 2^F): divide digits * 2^s by 5^F for enough bits.
    int F = -n.exp10;
    big v;
    v.set(1);
    v.mul_pow5(F);
    int s = f.precision + 3 + v.bit_length() - x.bit_length();
    if (s < 0) s = 0;
    x.shl(s);
    big q;
    q.set(0);
    int bits = x.bit_length() - v.bit_length();
    if (bits >= 0) {
        v.shl(bits);
        for (int i = bits; i >= 0; --i) {
            if (x.compare(v) >= 0) {
                x.sub(v);
                q.set_bit(i);
            }
            v.shr1();
        }
    }
    return round_to(q, -s - F, n.sticky || !x.is_zero(), f);
}

}  // namespace

bool convert_fast(const scanned_number &n, const float_format &f, rounded &r) {
    if (n.hex) {
        bigint<4> m;
        m.set(n.hex_hi);
        m.shl(64);
        bigint<4> lo;
        lo.set(n.hex_lo);
        for (int i = 0; i < lo.n; ++i) {
            if (i >= m.n) m.limb[m.n++] = 0;
            m.limb[i] |= lo.limb[i];
        }
        r = round_to(m, n.hex_exp2, n.sticky, f);
        return true;
    }
    if (n.sig == 0) {
        r = {0, 0, false};
        return true;
    }
    rounded b;
    if (!eisel_lemire(n.w, n.w_exp10, f, r)) return false;
    if (n.w_exact) return true;
    return eisel_lemire(n.w + 1, n.w_exp10, f, b) && same(r, b);
}

rounded convert_exact(const scanned_number &n, const float_format &f) {
    if (n.ndigits == 0) return {0, 0, false};
    // Certain overflow and underflow, which also bound the big integers.
    int max10 = f.emax == 1023 ? 309 : f.emax == 127 ? 39 : 4933;
    int min10 = f.emax == 1023 ? -325 : f.emax == 127 ? -46 : -4952;
    long top = static_cast<long>(n.exp10) + n.ndigits;  // value < 10^top
    if (top - 1 >= max10) return {f.emax - f.emin + 2, 0, true};
    if (top <= min10) return {0, 0, true};
    return exact_decimal(n, f);
}

}  // namespace brt::fptext
