// Decimal digits of a binary floating value, correctly rounded (half to
// even, on the exact binary value) at a chosen decimal place.
#pragma once
#include <stdint.h>

namespace brt::fptext {

// Digits d[0 .. n - 1], most significant first; the first stands at the
// decimal place 10^exp10. n == 0 means the value rounded to zero.
struct decimal_digits {
    char d[48];
    int n;
    int exp10;
};

// floor(log10(m * 2^e2)) or one less, for m != 0.
int estimate_exp10(uint64_t m, int e2);

// round(m * 2^e2 * 10^scale) in out (exp10 set to match), for results of
// at most 40 digits; m != 0.
void round_at_place(uint64_t m, int e2, int scale, decimal_digits &out);

// The value m * 2^e2 rounded to `digits` significant digits (1 to 40):
// exactly that many digits in out, trailing zeros included; m != 0.
void round_significant(uint64_t m, int e2, int digits, decimal_digits &out);

}  // namespace brt::fptext
