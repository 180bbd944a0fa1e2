// Dividing a 64-bit number by a 32-bit one with the processor's 64/32
// division: two steps of it, without the general 64-bit division routine
// the compiler would call.
#pragma once
#include <stdint.h>

namespace brt::fptext {

// (hi * 2^32 + lo) / d with hi < d: quotient, and the remainder in *rem.
inline uint32_t div_step(uint32_t hi, uint32_t lo, uint32_t d, uint32_t *rem) {
#if defined(__i386__)
    uint32_t q, r;
    __asm__("divl %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d));
    *rem = r;
    return q;
#else
    uint64_t n = (static_cast<uint64_t>(hi) << 32) | lo;
    *rem = static_cast<uint32_t>(n % d);
    return static_cast<uint32_t>(n / d);
#endif
}

inline uint64_t div_u32(uint64_t v, uint32_t d, uint32_t *rem) {
    uint32_t vh = static_cast<uint32_t>(v >> 32), r;
    uint32_t qh = vh / d;
    uint32_t ql = div_step(vh % d, static_cast<uint32_t>(v), d, &r);
    *rem = r;
    return (static_cast<uint64_t>(qh) << 32) | ql;
}

}  // namespace brt::fptext
