// 64 x 64 -> 128 and 64 x 128 -> 192 bit products from 32-bit multiplies
// (the target has no wider integer type).
#pragma once
#include <stdint.h>

namespace brt::fptext {

struct u128 {
    uint64_t hi, lo;
};

inline u128 mul64(uint64_t a, uint64_t b) {
    uint64_t a0 = static_cast<uint32_t>(a), a1 = a >> 32;
    uint64_t b0 = static_cast<uint32_t>(b), b1 = b >> 32;
    uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    uint64_t mid = (p00 >> 32) + static_cast<uint32_t>(p01) + static_cast<uint32_t>(p10);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | static_cast<uint32_t>(p00)};
}

// a * (hi:lo) as three 64-bit words, most significant first.
struct u192 {
    uint64_t w2, w1, w0;
};

inline u192 mul64x128(uint64_t a, uint64_t hi, uint64_t lo) {
    u128 h = mul64(a, hi), l = mul64(a, lo);
    uint64_t w1 = h.lo + l.hi;
    return {h.hi + (w1 < h.lo ? 1 : 0), w1, l.lo};
}

}  // namespace brt::fptext
