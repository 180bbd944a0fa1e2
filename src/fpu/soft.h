// The integer-only IEEE arithmetic behind the software floating-point
// entries. Values travel as bit patterns; every routine rounds to nearest,
// ties to even, with gradual underflow, as the coprocessor does, so that a
// program computes the same results with and without one. The register
// protocol of the entries is in <brimrt.h>; the thunks in entries.S call
// these routines with regparm(3): a 64-bit first operand in EDX:EAX, a
// 64-bit second operand on the stack, 32-bit operands in EAX and EDX.
#pragma once

namespace brt::fpu {

using u32 = unsigned int;
using i32 = int;
using u64 = unsigned long long;

// An IEEE binary format: a sign bit, an exponent field of all ones for
// infinities and NaNs, and frac_bits of fraction below it.
template <class T, int Width, int FracBits, int Bias>
struct ieee_format {
    using bits = T;
    static constexpr int width = Width;
    static constexpr int frac_bits = FracBits;
    static constexpr int bias = Bias;
    static constexpr T sign = T(1) << (Width - 1);
    static constexpr T frac = (T(1) << FracBits) - 1;
    static constexpr T hidden = T(1) << FracBits;
    static constexpr T quiet = T(1) << (FracBits - 1);
    static constexpr T inf = ~sign & ~frac;
    // The coprocessor's answer to an invalid operation (the "indefinite").
    static constexpr T default_nan = sign | inf | quiet;
    static int clz(T x) {
        if constexpr (sizeof(T) == 8) return __builtin_clzll(x);
        else return __builtin_clz(x);
    }
};
using double_bits = ieee_format<u64, 64, 52, 1023>;
using single_bits = ieee_format<u32, 32, 23, 127>;

constexpr u64 d_sign = double_bits::sign;
constexpr u64 d_inf = double_bits::inf;
constexpr u64 d_frac = double_bits::frac;
constexpr u64 d_hidden = double_bits::hidden;
constexpr u64 d_quiet = double_bits::quiet;
constexpr u64 d_default_nan = double_bits::default_nan;

constexpr u32 s_sign = single_bits::sign;
constexpr u32 s_inf = single_bits::inf;
constexpr u32 s_frac = single_bits::frac;
constexpr u32 s_hidden = single_bits::hidden;
constexpr u32 s_quiet = single_bits::quiet;
constexpr u32 s_default_nan = single_bits::default_nan;

inline int clz64(u64 x) { return __builtin_clzll(x); }
inline int clz32(u32 x) { return __builtin_clz(x); }

// The NaN that the coprocessor delivers when an operand is a NaN, for a
// loaded from memory first and b the instruction's memory operand: the
// load quietens a signalling a; a NaN meets a signalling b: a; two quiet
// NaNs: the larger significand, and of equal ones the positive; else the
// NaN operand, quietened.
template <class T, T sign, T quiet, T inf>
inline T propagate_nan(T a, T b) {
    bool a_nan = (a & ~sign) > inf, b_nan = (b & ~sign) > inf;
    if (!b_nan) return a | quiet;
    if (!a_nan) return b | quiet;
    if (!(b & quiet)) return a | quiet;
    a |= quiet;
    T ma = a & ~sign, mb = b & ~sign;
    if (ma > mb) return a;
    if (mb > ma) return b;
    return a & b;
}
inline u64 nan_of(u64 a, u64 b) { return propagate_nan<u64, d_sign, d_quiet, d_inf>(a, b); }
inline u32 nan_of(u32 a, u32 b) { return propagate_nan<u32, s_sign, s_quiet, s_inf>(a, b); }

}  // namespace brt::fpu

// The exceptional results: errno and the floating-point exception hook
// where they report, then the value. sign is a word whose bit 31 gives the
// result's sign.
extern "C" {
[[gnu::regparm(3)]] brt::fpu::u64 brt_fpu_d_divzero(brt::fpu::u32 sign);
[[gnu::regparm(3)]] brt::fpu::u64 brt_fpu_d_overflow(brt::fpu::u32 sign);
[[gnu::regparm(3)]] brt::fpu::u32 brt_fpu_s_divzero(brt::fpu::u32 sign);
[[gnu::regparm(3)]] brt::fpu::u32 brt_fpu_s_overflow(brt::fpu::u32 sign);

// Double arithmetic; add, multiply and divide expect the zero short-cuts
// to be taken by the caller (neither operand is +0.0 or -0.0).
[[gnu::regparm(3)]] brt::fpu::u64 brt_soft_dadd(brt::fpu::u64 a, brt::fpu::u64 b);
[[gnu::regparm(3)]] brt::fpu::u64 brt_soft_dmul(brt::fpu::u64 a, brt::fpu::u64 b);
[[gnu::regparm(3)]] brt::fpu::u64 brt_soft_ddiv(brt::fpu::u64 a, brt::fpu::u64 b);
// Single arithmetic; neither operand is +0.0 (-0.0 may be).
[[gnu::regparm(3)]] brt::fpu::u32 brt_soft_sadd(brt::fpu::u32 a, brt::fpu::u32 b);
[[gnu::regparm(3)]] brt::fpu::u32 brt_soft_smul(brt::fpu::u32 a, brt::fpu::u32 b);
// Single divide; neither operand is +0.0 or -0.0.
[[gnu::regparm(3)]] brt::fpu::u32 brt_soft_sdiv(brt::fpu::u32 a, brt::fpu::u32 b);
}
