// Powers of five as 128-bit significands, shared by the decimal printer
// and the decimal parser.
#pragma once

namespace brt::fptext {

struct pow5_entry {
    unsigned long long hi, lo;  // significand in [2^127, 2^128), truncated
    int exp2;                   // 5^q ~= significand * 2^exp2
};

inline constexpr int pow5_min = -342;
inline constexpr int pow5_max = 342;
// Below 5^56 the significand is the power itself, shifted: no error.
inline constexpr int pow5_exact_max = 55;

extern const pow5_entry pow5_table[pow5_max - pow5_min + 1];

inline const pow5_entry &pow5(int q) { return pow5_table[q - pow5_min]; }

}  // namespace brt::fptext
