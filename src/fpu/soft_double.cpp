// Software double add, multiply and divide, correctly rounded.
#include "fpu/soft.h"

namespace brt::fpu {
namespace {

// Rounds sig (leading bit 63, biased exponent e for that bit; sticky set
// when non-zero bits lie below sig) to a double of the given sign. A
// result below the normal range is shifted into a denormal before it is
// rounded, so it is rounded once, at its own last bit.
[[gnu::always_inline]] inline u64 round_pack(u64 sign, int e, u64 sig, u32 sticky) {
    if (__builtin_expect(e <= 0, 0)) {
        unsigned shift = 1 - e;
        if (shift >= 64) {
            sticky |= sig != 0;
            sig = 0;
        } else {
            sticky |= (sig << (64 - shift)) != 0;
            sig >>= shift;
        }
        e = 1;
    }
    u32 low = (static_cast<u32>(sig) & 0x7FF) | sticky;
    // The leading bit adds one to the exponent field, so a carry out of
    // rounding moves into the exponent by itself.
    u64 bits = (static_cast<u64>(e - 1) << 52) + (sig >> 11);
    if (low > 0x400 || (low == 0x400 && (bits & 1))) ++bits;
    if (__builtin_expect(bits >= d_inf, 0)) return brt_fpu_d_overflow(static_cast<u32>(sign >> 32));
    if (bits == 0) return 0;  // underflow gives +0.0
    return bits | sign;
}

// Splits a finite non-zero magnitude into a significand with its leading
// bit at 63 and the biased exponent of that bit (below 1 for denormals).
[[gnu::always_inline]] inline u64 unpack(u64 mag, int &e) {
    e = static_cast<int>(mag >> 52);
    u64 m = mag & d_frac;
    if (__builtin_expect(e == 0, 0)) {
        int s = clz64(m) - 11;
        e = 1 - s;
        return m << (s + 11);
    }
    return (m | d_hidden) << 11;
}

// q = floor((r * 2^32) / d) for r < d, d with its top bit set; r becomes
// the remainder. The first estimate from the top 32 bits of d is at most
// two too large.
[[gnu::always_inline]] inline u32 divide_digit(u64 &r, u64 d) {
    u32 d1 = static_cast<u32>(d >> 32), d0 = static_cast<u32>(d);
    u32 rh = static_cast<u32>(r >> 32), rl = static_cast<u32>(r);
    u32 q, dummy;
    if (rh >= d1) {
        q = 0xFFFFFFFFu;
    } else {
        __asm__("divl %4" : "=a"(q), "=d"(dummy) : "0"(rl), "1"(rh), "rm"(d1) : "cc");
    }
    u64 t0 = static_cast<u64>(q) * d0;
    u64 t1 = static_cast<u64>(q) * d1 + (t0 >> 32);
    // remainder = r * 2^32 - q * d, as a signed 96-bit number hi:lo
    u32 lo = 0u - static_cast<u32>(t0);
    u64 hi = r - t1 - (static_cast<u32>(t0) != 0);
    while (static_cast<long long>(hi) < 0) {
        --q;
        u32 nlo = lo + d0;
        hi += static_cast<u64>(d1) + (nlo < lo);
        lo = nlo;
    }
    r = (hi << 32) | lo;
    return q;
}

}  // namespace
}  // namespace brt::fpu

using namespace brt::fpu;

extern "C" {

[[gnu::regparm(3)]] u64 brt_soft_dadd(u64 a, u64 b) {
    u64 aa = a & ~d_sign, bb = b & ~d_sign;
    if (__builtin_expect(aa > d_inf || bb > d_inf, 0)) return nan_of(a, b);
    if (aa < bb) {
        u64 t = a; a = b; b = t;
        t = aa; aa = bb; bb = t;
    }
    if (__builtin_expect(aa >= d_inf, 0)) {
        if (bb == d_inf && ((a ^ b) & d_sign)) return d_default_nan;  // inf - inf
        return a;
    }
    int ea = static_cast<int>(aa >> 52), eb = static_cast<int>(bb >> 52);
    u64 ma = aa & d_frac, mb = bb & d_frac;
    if (ea) ma |= d_hidden; else ea = 1;
    if (eb) mb |= d_hidden; else eb = 1;
    // Leading bit at 62, room above for the carry, ten bits below the
    // last kept bit for rounding; what the alignment shifts out is kept
    // as a sticky lowest bit.
    ma <<= 10;
    mb <<= 10;
    unsigned d = ea - eb;
    if (d) {
        if (d < 64) mb = (mb >> d) | ((mb << (64 - d)) != 0);
        else mb = 1;
    }
    if ((a ^ b) & d_sign) {
        ma -= mb;
        if (ma == 0) return 0;  // exact cancellation: +0.0
    } else {
        ma += mb;
    }
    int lz = clz64(ma);
    return round_pack(a & d_sign, ea + 1 - lz, ma << lz, 0);
}

[[gnu::regparm(3)]] u64 brt_soft_dmul(u64 a, u64 b) {
    u64 sign = (a ^ b) & d_sign;
    u64 aa = a & ~d_sign, bb = b & ~d_sign;
    if (__builtin_expect(aa >= d_inf || bb >= d_inf, 0)) {
        if (aa > d_inf || bb > d_inf) return nan_of(a, b);
        return sign | d_inf;  // no zero operand gets here
    }
    int ea, eb;
    u64 ma = unpack(aa, ea), mb = unpack(bb, eb);
    u32 a1 = static_cast<u32>(ma >> 32), a0 = static_cast<u32>(ma);
    u32 b1 = static_cast<u32>(mb >> 32), b0 = static_cast<u32>(mb);
    u64 p00 = static_cast<u64>(a0) * b0;
    u64 p01 = static_cast<u64>(a0) * b1;
    u64 p10 = static_cast<u64>(a1) * b0;
    u64 p11 = static_cast<u64>(a1) * b1;
    u64 mid = (p00 >> 32) + static_cast<u32>(p01) + static_cast<u32>(p10);
    u64 hi = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
    u32 sticky = (static_cast<u32>(mid) | static_cast<u32>(p00)) != 0;
    int e = ea + eb - 1023;
    if (static_cast<long long>(hi) < 0) ++e;   // product in [2, 4)
    else hi <<= 1;
    return round_pack(sign, e, hi, sticky);
}

[[gnu::regparm(3)]] u64 brt_soft_ddiv(u64 a, u64 b) {
    u64 sign = (a ^ b) & d_sign;
    u64 aa = a & ~d_sign, bb = b & ~d_sign;
    if (__builtin_expect(aa >= d_inf || bb >= d_inf, 0)) {
        if (aa > d_inf || bb > d_inf) return nan_of(a, b);
        if (aa == d_inf) return bb == d_inf ? d_default_nan : sign | d_inf;
        return 0;  // finite / infinity: +0.0
    }
    int ea, eb;
    u64 n = unpack(aa, ea), d = unpack(bb, eb);
    int e = ea - eb + 1023;
    // The long division wants n < d: a ratio of 1 or more halves n (its
    // low bits are zeros, nothing is lost), else the exponent drops.
    if (n >= d) n >>= 1;
    else --e;
    u64 r = n;
    u32 q1 = divide_digit(r, d);
    u32 q0 = divide_digit(r, d);
    return round_pack(sign, e, (static_cast<u64>(q1) << 32) | q0, r != 0);
}

}  // extern "C"
