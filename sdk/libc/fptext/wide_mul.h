// 64 x 64 -> 128 and 64 x 128 -> 192 bit products from 32-bit multiplies
// (the target has no wider integer type), and small pieces around them.
#pragma once
#include <stdint.h>

namespace brt::fptext {

struct u128 {
    uint64_t hi, lo;
};

inline bool less(u128 a, u128 b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

// Leading zero bits of a non-zero v.
inline int clz64(uint64_t v) {
    uint32_t hi = static_cast<uint32_t>(v >> 32);
    return hi ? __builtin_clz(hi) : 32 + __builtin_clz(static_cast<uint32_t>(v));
}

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

// Rounding from a product split at the last kept bit: g is the discarded
// fraction less its low word w0, half the value of one half in g's units.
// When the product is exact, half rounds to even (odd says the kept part
// is odd); otherwise the true product lies in (product, product + slack *
// 2^64) and the answer may be undecided.
enum class rounding { down, up, undecided };

inline rounding round_product(u128 g, uint64_t w0, u128 half, bool exact, bool odd, uint64_t slack = 1) {
    bool is_half = g.hi == half.hi && g.lo == half.lo;
    if (exact) {
        if (less(half, g) || (is_half && w0)) return rounding::up;
        if (less(g, half)) return rounding::down;
        return odd ? rounding::up : rounding::down;
    }
    if (!less(g, half)) return rounding::up;
    u128 g1 = {g.hi + (g.lo + slack < g.lo ? 1 : 0), g.lo + slack};
    if (less(g1, half) || (g1.hi == half.hi && g1.lo == half.lo && w0 == 0)) return rounding::down;
    return rounding::undecided;
}

}  // namespace brt::fptext
