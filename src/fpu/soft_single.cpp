// Software single add, multiply and divide: the algorithms of soft_arith.h
// with the single's product and quotient, one processor instruction each.
#include "fpu/soft_arith.h"

namespace brt::fpu {
namespace {

struct single_arith : single_bits {
    // The entries' zero short-cuts catch +0.0 only: -0.0 arrives here.
    static constexpr bool minus_zero_operands = true;

    static u32 overflow(u32 sign) { return brt_fpu_s_overflow(sign); }

    // The top 32 bits of the 64-bit product of two significands with
    // their leading bits at 31; sticky marks non-zero bits below them.
    [[gnu::always_inline]] static u32 product_high(u32 ma, u32 mb, u32 &sticky) {
        u64 p = static_cast<u64>(ma) * mb;
        sticky = static_cast<u32>(p) != 0;
        return static_cast<u32>(p >> 32);
    }

    // floor(n * 2^32 / d) for n < d, d with its top bit set; sticky marks
    // a non-zero remainder.
    [[gnu::always_inline]] static u32 quotient(u32 n, u32 d, u32 &sticky) {
        u32 q, r;
        __asm__("divl %4" : "=a"(q), "=d"(r) : "0"(0u), "1"(n), "rm"(d) : "cc");
        sticky = r != 0;
        return q;
    }
};

}  // namespace
}  // namespace brt::fpu

using namespace brt::fpu;

extern "C" {

[[gnu::regparm(3)]] u32 brt_soft_sadd(u32 a, u32 b) { return add<single_arith>(a, b); }
[[gnu::regparm(3)]] u32 brt_soft_smul(u32 a, u32 b) { return multiply<single_arith>(a, b); }
[[gnu::regparm(3)]] u32 brt_soft_sdiv(u32 a, u32 b) { return divide<single_arith>(a, b); }

}  // extern "C"
