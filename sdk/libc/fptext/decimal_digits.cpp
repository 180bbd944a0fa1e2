// Digit generation for the print side. A fast path scales the value by a
// 128-bit power of ten and rounds from the 192-bit product whenever the
// product's error cannot change the result; otherwise (rarely) an exact
// big-integer path decides.
#include "decimal_digits.h"
#include "bigint.h"
#include "div64.h"
#include "pow5_table.h"
#include "wide_mul.h"

namespace brt::fptext {
namespace {

constexpr uint64_t pow10_u64[20] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull,
    100000000ull, 1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull,
    10000000000000ull, 100000000000000ull, 1000000000000000ull, 10000000000000000ull,
    100000000000000000ull, 1000000000000000000ull, 10000000000000000000ull};



// round(m * 2^e2 * 10^scale) when it is below 2^64 and the truncated power
// of ten leaves no doubt; false otherwise.
bool round_fast(uint64_t m, int e2, int scale, uint64_t &result) {
    if (scale < pow5_min || scale > pow5_max) return false;
    int lz = clz64(m);
    const pow5_entry &p = pow5(scale);
    u192 prod = mul64x128(m << lz, p.hi, p.lo);
    int sh = -(e2 - lz + p.exp2 + scale);  // value = prod / 2^sh
    if (sh < 128) return false;
    if (sh > 192) {  // below one half
        result = 0;
        return true;
    }
    int t = sh - 128;  // integer bits taken from the top word
    uint64_t integer = t == 64 ? 0 : prod.w2 >> t;
    // The fraction, less its low word, against one half.
    u128 g = {t == 0 ? 0 : prod.w2 & (~0ull >> (64 - t)), prod.w1};
    u128 half = t == 0 ? u128{0, 1ull << 63} : u128{1ull << (t - 1), 0};
    rounding how = round_product(g, prod.w0, half, scale >= 0 && scale <= pow5_exact_max, integer & 1);
    if (how == rounding::undecided) return false;
    bool up = how == rounding::up;
    if (up) {
        if (integer == ~0ull) return false;
        ++integer;
    }
    result = integer;
    return true;
}

constexpr int print_limbs = 540;  // m * 2^16383 or m * 5^5000 of a long double
using big = bigint<print_limbs>;

constexpr char two_digits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of v, in eight-digit groups of 32-bit arithmetic.
void digits_of(uint64_t v, decimal_digits &out) {
    char rev[24];
    char *p = rev + sizeof rev;
    while (v >> 32) {
        uint32_t group;
        v = div_u32(v, 100000000u, &group);
        for (int i = 0; i < 4; ++i, group /= 100) {
            p -= 2;
            __builtin_memcpy(p, two_digits + 2 * (group % 100), 2);
        }
    }
    uint32_t w = static_cast<uint32_t>(v);
    while (w >= 100) {
        p -= 2;
        __builtin_memcpy(p, two_digits + 2 * (w % 100), 2);
        w /= 100;
    }
    if (w >= 10) {
        p -= 2;
        __builtin_memcpy(p, two_digits + 2 * w, 2);
    } else if (w) {
        *--p = static_cast<char>('0' + w);
    }
    out.n = static_cast<int>(rev + sizeof rev - p);
    __builtin_memcpy(out.d, p, out.n);
}

void digits_of(big &v, decimal_digits &out) {
    // Results here have at most 41 digits: move them into a small number.
    bigint<8> small;
    small.n = v.n > 8 ? 8 : v.n;
    for (int i = 0; i < small.n; ++i) small.limb[i] = v.limb[i];
    out.n = small.to_decimal(out.d);
}

// -1, 0, 1: the discarded part below, at or above one half.
void round_big(big &q, int cmp_half) {
    if (cmp_half > 0 || (cmp_half == 0 && (q.n && (q.limb[0] & 1)))) q.mul_add_small(1, 1);
}

void round_exact(uint64_t m, int e2, int scale, decimal_digits &out) {
    big q;
    q.set(m);
    if (scale >= 0) {
        q.mul_pow5(scale);
        int sh = e2 + scale;  // value * 10^scale = m * 5^scale * 2^sh
        if (sh >= 0) {
            q.shl(sh);
        } else {
            int s = -sh;
            int cmp = !q.bit(s - 1) ? -1 : q.any_below(s - 1) ? 1 : 0;
            // q >>= s
            int words = s / 32, b = s % 32;
            if (words >= q.n) {
                q.n = 0;
            } else {
                for (int i = 0; i + words < q.n; ++i) {
                    uint32_t v = q.limb[i + words] >> b;
                    if (b && i + words + 1 < q.n) v |= q.limb[i + words + 1] << (32 - b);
                    q.limb[i] = v;
                }
                q.n -= words;
                q.trim();
            }
            round_big(q, cmp);
        }
        digits_of(q, out);
        return;
    }
    int f = -scale;
    if (e2 >= 0) {
        // Divide m * 2^e2 by 10^f, nine digits at a time; the last
        // remainder decides against one half, the others only whether the
        // discarded part is above it.
        q.shl(e2);
        bool sticky = false;
        while (f > 9) {
            sticky |= q.divmod_small(1000000000u) != 0;
            f -= 9;
        }
        uint32_t p = static_cast<uint32_t>(pow10_u64[f]);
        uint32_t r = q.divmod_small(p);
        int cmp = r < p / 2 ? -1 : r > p / 2 || sticky ? 1 : 0;
        round_big(q, cmp);
        digits_of(q, out);
        return;
    }
    // m / 2^s / 10^f: the value is below 2^64.
    int s = -e2;
    uint64_t hi = s >= 64 ? 0 : m >> s;
    bool lo = s >= 64 ? m != 0 : (m & ((1ull << s) - 1)) != 0;
    uint64_t integer = 0;
    int cmp = -1;
    if (f <= 19) {
        uint64_t p = pow10_u64[f];
        integer = hi / p;
        uint64_t r = hi % p;
        cmp = r < p / 2 ? -1 : r > p / 2 || lo ? 1 : 0;
    }
    if (cmp > 0 || (cmp == 0 && (integer & 1))) ++integer;
    digits_of(integer, out);
}

}  // namespace

int estimate_exp10(uint64_t m, int e2) {
    int e = e2 + 63 - clz64(m);
    return static_cast<int>((static_cast<long long>(e) * 1292913986ll) >> 32);
}

void round_at_place(uint64_t m, int e2, int scale, decimal_digits &out) {
    uint64_t v;
    if (round_fast(m, e2, scale, v)) digits_of(v, out);
    else round_exact(m, e2, scale, out);
    out.exp10 = out.n - 1 - scale;
}

void round_significant(uint64_t m, int e2, int digits, decimal_digits &out) {
    int scale = digits - 1 - estimate_exp10(m, e2);
    round_at_place(m, e2, scale, out);
    if (out.n > digits) {
        // The estimate was one short: one place fewer.
        round_at_place(m, e2, scale - 1, out);
        // A carry out of all nines leaves a trailing zero to drop.
        if (out.n > digits) {
            out.n = digits;
        }
    }
}

}  // namespace brt::fptext
