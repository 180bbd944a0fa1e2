// Software double add, multiply and divide: the algorithms of soft_arith.h
// with the double's product and quotient, which take several 32-bit steps.
#include "fpu/soft_arith.h"

namespace brt::fpu {
namespace {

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

struct double_arith : double_bits {
    // The entries pass no zero of either sign.
    static constexpr bool minus_zero_operands = false;

    static u64 overflow(u64 sign) { return brt_fpu_d_overflow(static_cast<u32>(sign >> 32)); }

    // The top 64 bits of the 128-bit product of two significands with
    // their leading bits at 63; sticky marks non-zero bits below them.
    [[gnu::always_inline]] static u64 product_high(u64 ma, u64 mb, u32 &sticky) {
        u32 a1 = static_cast<u32>(ma >> 32), a0 = static_cast<u32>(ma);
        u32 b1 = static_cast<u32>(mb >> 32), b0 = static_cast<u32>(mb);
        u64 p00 = static_cast<u64>(a0) * b0;
        u64 p01 = static_cast<u64>(a0) * b1;
        u64 p10 = static_cast<u64>(a1) * b0;
        u64 p11 = static_cast<u64>(a1) * b1;
        u64 mid = (p00 >> 32) + static_cast<u32>(p01) + static_cast<u32>(p10);
        sticky = (static_cast<u32>(mid) | static_cast<u32>(p00)) != 0;
        return p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
    }

    // floor(n * 2^64 / d) for n < d, d with its top bit set, in two 32-bit
    // digits; sticky marks a non-zero remainder.
    [[gnu::always_inline]] static u64 quotient(u64 n, u64 d, u32 &sticky) {
        u64 r = n;
        u32 q1 = divide_digit(r, d);
        u32 q0 = divide_digit(r, d);
        sticky = r != 0;
        return (static_cast<u64>(q1) << 32) | q0;
    }
};

}  // namespace
}  // namespace brt::fpu

using namespace brt::fpu;

extern "C" {

[[gnu::regparm(3)]] u64 brt_soft_dadd(u64 a, u64 b) { return add<double_arith>(a, b); }
[[gnu::regparm(3)]] u64 brt_soft_dmul(u64 a, u64 b) { return multiply<double_arith>(a, b); }
[[gnu::regparm(3)]] u64 brt_soft_ddiv(u64 a, u64 b) { return divide<double_arith>(a, b); }

}  // extern "C"
