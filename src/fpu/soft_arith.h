// The correctly rounded add, multiply and divide of the software entries,
// written once for both formats. F is a format of soft.h (double_format,
// single_format) and supplies, besides its widths and bias, the two steps
// that depend on the width of the processor's registers: the product of
// two significands and the quotient of two.
#pragma once
#include "fpu/soft.h"

namespace brt::fpu {

// Rounds sig (leading bit at the top, biased exponent e for that bit;
// sticky set when non-zero bits lie below sig) to a value of the given
// sign. A result below the normal range is shifted into a denormal before
// it is rounded, so it is rounded once, at its own last bit.
template <class F>
[[gnu::always_inline]] inline typename F::bits round_pack(typename F::bits sign, int e, typename F::bits sig,
                                                          u32 sticky) {
    using T = typename F::bits;
    constexpr int dropped = F::width - 1 - F::frac_bits;  // bits below the last kept one
    constexpr u32 half = 1u << (dropped - 1);
    if (__builtin_expect(e <= 0, 0)) {
        unsigned shift = 1 - e;
        if (shift >= F::width) {
            sticky |= sig != 0;
            sig = 0;
        } else {
            sticky |= (sig << (F::width - shift)) != 0;
            sig >>= shift;
        }
        e = 1;
    }
    u32 low = (static_cast<u32>(sig) & (2 * half - 1)) | sticky;
    // The leading bit adds one to the exponent field, so a carry out of
    // rounding moves into the exponent by itself. No exponent the
    // routines form is large enough for the shift to wrap.
    T bits = (static_cast<T>(e - 1) << F::frac_bits) + (sig >> dropped);
    // To nearest, ties to even, without a branch (which random operands
    // would mispredict half the time): the dropped bits plus just under
    // half carry into the last kept bit when they exceed half, or equal
    // it with that bit odd.
    bits += (low + half - 1 + static_cast<u32>(bits & 1)) >> dropped;
    if (__builtin_expect(bits >= F::inf, 0)) return F::overflow(sign);
    if (bits == 0) return 0;  // underflow gives +0.0
    return bits | sign;
}

// Splits a finite non-zero magnitude into a significand with its leading
// bit at the top and the biased exponent of that bit (below 1 for
// denormals).
template <class F>
[[gnu::always_inline]] inline typename F::bits unpack(typename F::bits mag, int &e) {
    constexpr int shift = F::width - 1 - F::frac_bits;
    e = static_cast<int>(mag >> F::frac_bits);
    typename F::bits m = mag & F::frac;
    if (__builtin_expect(e == 0, 0)) {
        int s = F::clz(m) - shift;
        e = 1 - s;
        return m << (s + shift);
    }
    return (m | F::hidden) << shift;
}

template <class F>
[[gnu::always_inline]] inline typename F::bits add(typename F::bits a, typename F::bits b) {
    using T = typename F::bits;
    T aa = a & ~F::sign, bb = b & ~F::sign;
    if (__builtin_expect(aa > F::inf || bb > F::inf, 0)) return nan_of(a, b);
    if (aa < bb) {
        T t = a; a = b; b = t;
        t = aa; aa = bb; bb = t;
    }
    if (__builtin_expect(aa >= F::inf, 0)) {
        if (bb == F::inf && ((a ^ b) & F::sign)) return F::default_nan;  // inf - inf
        return a;
    }
    if (F::minus_zero_operands && __builtin_expect(bb == 0, 0)) return aa ? a : 0;  // b is -0.0
    int ea = static_cast<int>(aa >> F::frac_bits), eb = static_cast<int>(bb >> F::frac_bits);
    T ma = aa & F::frac, mb = bb & F::frac;
    if (ea) ma |= F::hidden; else ea = 1;
    if (eb) mb |= F::hidden; else eb = 1;
    // Leading bit one below the top, room above for the carry, the bits
    // below the last kept one for rounding; what the alignment shifts out
    // is kept as a sticky lowest bit.
    constexpr int room = F::width - 2 - F::frac_bits;
    ma <<= room;
    mb <<= room;
    unsigned d = ea - eb;
    if (d) {
        if (d < F::width) mb = (mb >> d) | ((mb << (F::width - d)) != 0);
        else mb = 1;
    }
    // Different signs subtract the smaller magnitude: a conditional
    // negation of mb, without a branch.
    T negate = T(0) - ((a ^ b) >> (F::width - 1));
    ma += (mb ^ negate) - negate;
    if (__builtin_expect(ma == 0, 0)) return 0;  // exact cancellation: +0.0
    int lz = F::clz(ma);
    return round_pack<F>(a & F::sign, ea + 1 - lz, ma << lz, 0);
}

template <class F>
[[gnu::always_inline]] inline typename F::bits multiply(typename F::bits a, typename F::bits b) {
    using T = typename F::bits;
    T sign = (a ^ b) & F::sign;
    T aa = a & ~F::sign, bb = b & ~F::sign;
    if (__builtin_expect(aa >= F::inf || bb >= F::inf, 0)) {
        if (aa > F::inf || bb > F::inf) return nan_of(a, b);
        if (F::minus_zero_operands && (aa == 0 || bb == 0)) return F::default_nan;  // -0.0 times infinity
        return sign | F::inf;
    }
    if (F::minus_zero_operands && __builtin_expect(aa == 0 || bb == 0, 0)) return 0;  // -0.0 times a finite value
    int ea, eb;
    T ma = unpack<F>(aa, ea), mb = unpack<F>(bb, eb);
    u32 sticky;
    T hi = F::product_high(ma, mb, sticky);
    // A product in [2, 4) has its leading bit at the top; one in [1, 2)
    // is doubled (without a branch) to put it there.
    u32 top = static_cast<u32>(hi >> (F::width - 1));
    int e = ea + eb - F::bias + static_cast<int>(top);
    hi += hi & (T(top) - 1);
    return round_pack<F>(sign, e, hi, sticky);
}

template <class F>
[[gnu::always_inline]] inline typename F::bits divide(typename F::bits a, typename F::bits b) {
    using T = typename F::bits;
    T sign = (a ^ b) & F::sign;
    T aa = a & ~F::sign, bb = b & ~F::sign;
    if (__builtin_expect(aa >= F::inf || bb >= F::inf, 0)) {
        if (aa > F::inf || bb > F::inf) return nan_of(a, b);
        if (aa == F::inf) return bb == F::inf ? F::default_nan : sign | F::inf;
        return 0;  // finite / infinity: +0.0
    }
    int ea, eb;
    T n = unpack<F>(aa, ea), d = unpack<F>(bb, eb);
    int e = ea - eb + F::bias;
    // The quotient step wants n < d: a ratio of 1 or more halves n (its
    // low bits are zeros, nothing is lost), else the exponent drops.
    if (n >= d) n >>= 1;
    else --e;
    u32 sticky;
    T q = F::quotient(n, d, sticky);
    return round_pack<F>(sign, e, q, sticky);
}

}  // namespace brt::fpu
