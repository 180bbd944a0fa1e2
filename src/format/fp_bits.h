// Bit-level pieces of IEEE doubles shared by the floating-point text
// helpers. Everything here is integer arithmetic: the helpers run on
// processors without a coprocessor.
#pragma once

namespace brt::format::fp {

using u64 = unsigned long long;

inline constexpr u64 hidden_bit = 1ull << 52;
inline constexpr u64 fraction_mask = hidden_bit - 1;
inline constexpr u64 sign_bit = 1ull << 63;
// Biased exponent of a 53-bit integer significand read as an integer.
inline constexpr int integer_exponent = 1023 + 52;

inline u64 load(const void *p) {
    u64 v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
inline void store(void *p, u64 v) { __builtin_memcpy(p, &v, sizeof v); }

inline int exponent_field(u64 bits) { return static_cast<int>(bits >> 52) & 0x7FF; }

// A non-zero integer m times 2^(exponent - 1075) as a double with sign 0.
// m is normalised to 53 significant bits; the bits shifted out at the right
// round half up (the last of them decides), and a carry into bit 53 moves
// the point once more. Inputs below 2^53 lose nothing.
inline u64 pack_integer(u64 m, int exponent) {
    unsigned last_out = 0;
    while (m < hidden_bit) {
        m <<= 1;
        --exponent;
    }
    while (m >= (hidden_bit << 1)) {
        last_out = static_cast<unsigned>(m) & 1;
        m >>= 1;
        ++exponent;
    }
    if (last_out) {
        ++m;
        if (m == hidden_bit << 1) {
            m >>= 1;
            ++exponent;
        }
    }
    return (static_cast<u64>(exponent) << 52) | (m & fraction_mask);
}

}  // namespace brt::format::fp
