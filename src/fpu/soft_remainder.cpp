// __fprem: the remainder of two doubles with the low bits of the quotient.
#include <brimrt.h>
#include "fpu/soft.h"

using namespace brt::fpu;

namespace {

// A finite non-zero magnitude as a 53-bit significand and the biased
// exponent of its leading bit (below 1 for denormals).
u64 significand(u64 mag, int &e) {
    e = static_cast<int>(mag >> 52);
    u64 m = mag & d_frac;
    if (e) return m | d_hidden;
    int s = clz64(m) - 11;
    e = 1 - s;
    return m << s;
}

// r (below 2^53) times 2^(e - 1075), exactly; r is a remainder, so it
// always fits the format.
u64 pack_exact(u64 sign, int e, u64 r) {
    int s = clz64(r) - 11;  // bring the leading bit to bit 52
    r <<= s;
    e -= s;
    if (e <= 0) {
        r >>= 1 - e;
        return sign | r;
    }
    return sign | (static_cast<u64>(e) << 52) | (r & d_frac);
}

}  // namespace

extern "C" void __fprem(double a, double b, int *quotient, double *remainder) {
    u64 ua = __builtin_bit_cast(u64, a), ub = __builtin_bit_cast(u64, b);
    u64 aa = ua & ~d_sign, bb = ub & ~d_sign;
    u64 r_bits;
    u32 n = 0;
    if (bb == 0) {
        r_bits = 0;  // no divisor: both results are zero
    } else if (aa > d_inf || bb > d_inf) {
        r_bits = nan_of(ua, ub);
    } else if (aa == d_inf) {
        r_bits = d_default_nan;
    } else if (bb == d_inf || aa == 0) {
        r_bits = aa ? ua : 0;
    } else {
        int ea, eb;
        u64 r = significand(aa, ea), m = significand(bb, eb);
        if (ea < eb) {
            r_bits = ua;
        } else {
            // Compare and subtract once per bit of exponent difference.
            for (int i = ea - eb;; --i) {
                n <<= 1;
                if (r >= m) {
                    r -= m;
                    n |= 1;
                }
                if (i == 0) break;
                r <<= 1;
            }
            r_bits = r ? pack_exact(ua & d_sign, eb, r) : 0;
            if ((ua ^ ub) & d_sign) n = 0u - n;
        }
    }
    *quotient = static_cast<int>(n);
    *remainder = __builtin_bit_cast(double, r_bits);
}
