// Software single add, multiply and divide, correctly rounded.
#include "fpu/soft.h"

namespace brt::fpu {
namespace {

// As the double form: sig has its leading bit at 31, e is its biased
// exponent, sticky marks non-zero bits below sig.
[[gnu::always_inline]] inline u32 round_pack(u32 sign, int e, u32 sig, u32 sticky) {
    if (__builtin_expect(e <= 0, 0)) {
        unsigned shift = 1 - e;
        if (shift >= 32) {
            sticky |= sig != 0;
            sig = 0;
        } else {
            sticky |= (sig << (32 - shift)) != 0;
            sig >>= shift;
        }
        e = 1;
    }
    u32 low = (sig & 0xFF) | sticky;
    u32 bits = (static_cast<u32>(e - 1) << 23) + (sig >> 8);
    if (low > 0x80 || (low == 0x80 && (bits & 1))) ++bits;
    if (__builtin_expect(bits >= s_inf || e > 255, 0)) return brt_fpu_s_overflow(sign);
    if (bits == 0) return 0;  // underflow gives +0.0
    return bits | sign;
}

[[gnu::always_inline]] inline u32 unpack(u32 mag, int &e) {
    e = static_cast<int>(mag >> 23);
    u32 m = mag & s_frac;
    if (__builtin_expect(e == 0, 0)) {
        int s = clz32(m) - 8;
        e = 1 - s;
        return m << (s + 8);
    }
    return (m | s_hidden) << 8;
}

}  // namespace
}  // namespace brt::fpu

using namespace brt::fpu;

extern "C" {

[[gnu::regparm(3)]] u32 brt_soft_sadd(u32 a, u32 b) {
    u32 aa = a & ~s_sign, bb = b & ~s_sign;
    if (__builtin_expect(aa > s_inf || bb > s_inf, 0)) return nan_of(a, b);
    if (aa < bb) {
        u32 t = a; a = b; b = t;
        t = aa; aa = bb; bb = t;
    }
    if (__builtin_expect(aa >= s_inf, 0)) {
        if (bb == s_inf && ((a ^ b) & s_sign)) return s_default_nan;
        return a;
    }
    if (__builtin_expect(bb == 0, 0)) return aa ? a : 0;  // b is -0.0
    int ea = static_cast<int>(aa >> 23), eb = static_cast<int>(bb >> 23);
    u32 ma = aa & s_frac, mb = bb & s_frac;
    if (ea) ma |= s_hidden; else ea = 1;
    if (eb) mb |= s_hidden; else eb = 1;
    ma <<= 7;  // leading bit at 30, seven rounding bits, a sticky lowest bit
    mb <<= 7;
    unsigned d = ea - eb;
    if (d) {
        if (d < 32) mb = (mb >> d) | ((mb << (32 - d)) != 0);
        else mb = 1;
    }
    if ((a ^ b) & s_sign) {
        ma -= mb;
        if (ma == 0) return 0;
    } else {
        ma += mb;
    }
    int lz = clz32(ma);
    return round_pack(a & s_sign, ea + 1 - lz, ma << lz, 0);
}

[[gnu::regparm(3)]] u32 brt_soft_smul(u32 a, u32 b) {
    u32 sign = (a ^ b) & s_sign;
    u32 aa = a & ~s_sign, bb = b & ~s_sign;
    if (__builtin_expect(aa >= s_inf || bb >= s_inf, 0)) {
        if (aa > s_inf || bb > s_inf) return nan_of(a, b);
        if (aa == 0 || bb == 0) return s_default_nan;  // -0.0 times infinity
        return sign | s_inf;
    }
    if (__builtin_expect(aa == 0 || bb == 0, 0)) return 0;  // -0.0 times a finite value
    int ea, eb;
    u32 ma = unpack(aa, ea), mb = unpack(bb, eb);
    u64 p = static_cast<u64>(ma) * mb;
    u32 hi = static_cast<u32>(p >> 32);
    u32 sticky = static_cast<u32>(p) != 0;
    int e = ea + eb - 127;
    if (static_cast<i32>(hi) < 0) ++e;
    else hi <<= 1;
    return round_pack(sign, e, hi, sticky);
}

[[gnu::regparm(3)]] u32 brt_soft_sdiv(u32 a, u32 b) {
    u32 sign = (a ^ b) & s_sign;
    u32 aa = a & ~s_sign, bb = b & ~s_sign;
    if (__builtin_expect(aa >= s_inf || bb >= s_inf, 0)) {
        if (aa > s_inf || bb > s_inf) return nan_of(a, b);
        if (aa == s_inf) return bb == s_inf ? s_default_nan : sign | s_inf;
        return 0;
    }
    int ea, eb;
    u32 n = unpack(aa, ea), d = unpack(bb, eb);
    int e = ea - eb + 127;
    if (n >= d) n >>= 1;
    else --e;
    u32 q, r;
    __asm__("divl %4" : "=a"(q), "=d"(r) : "0"(0u), "1"(n), "rm"(d) : "cc");
    return round_pack(sign, e, q, r != 0);
}

}  // extern "C"
