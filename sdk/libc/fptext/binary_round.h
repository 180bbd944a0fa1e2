// Rounding an exact binary quantity to a floating format, half to even,
// with the format's subnormals, overflow and underflow.
#pragma once
#include <stdint.h>
#include "bigint.h"

namespace brt::fptext {

struct float_format {
    int precision;  // significand bits, the leading one included
    int emin;       // exponent of the smallest normal value
    int emax;       // exponent of the largest finite value
};
inline constexpr float_format single_format{24, -126, 127};
inline constexpr float_format double_format{53, -1022, 1023};
inline constexpr float_format extended_format{64, -16382, 16383};

// A magnitude in a format: biased exponent (0 for zero and subnormals,
// all ones for infinity) and the significand with its leading bit (for a
// subnormal, without).
struct rounded {
    int biased;
    uint64_t significand;
    bool range_error;  // overflow, or underflow with a loss of accuracy
};

// Whether q, rounded to `bits` significant bits, becomes the next power
// of two: its top bits + 1 are all ones (an odd significand and a set
// round bit round up even at a tie).
template <int Limbs>
bool rounds_up_to_power(const bigint<Limbs> &q, int bits) {
    int len = q.bit_length();
    if (len <= bits) return false;
    for (int i = len - 1; i >= len - bits - 1; --i)
        if (!q.bit(i)) return false;
    return true;
}

// q * 2^exp2, plus a non-zero amount below q's last bit when sticky.
template <int Limbs>
rounded round_to(const bigint<Limbs> &q, int exp2, bool sticky, const float_format &f) {
    rounded r{0, 0, false};
    int len = q.bit_length();
    if (len == 0) {
        r.range_error = sticky;
        return r;
    }
    int lead = len - 1 + exp2;  // exponent of the leading bit
    bool tiny = lead < f.emin;
    int keep = tiny ? f.precision - (f.emin - lead) : f.precision;
    if (keep < -1) keep = -1;  // far below the smallest subnormal
    int shift = len - keep;
    uint64_t sig;
    bool round_bit = false, rest = sticky;
    if (shift <= 0) {
        sig = q.bits_from(0) << -shift;
    } else {
        sig = keep > 0 ? q.bits_from(shift) : 0;
        round_bit = q.bit(shift - 1);
        rest = rest || q.any_below(shift - 1);
    }
    bool inexact = round_bit || rest;
    bool carry_out = false;  // the increment wrapped a 64-bit significand
    if (round_bit && (rest || (sig & 1))) carry_out = ++sig == 0;
    if (tiny) {
        r.biased = sig >> (f.precision - 1) ? 1 : 0;
        r.significand = sig;
        // Underflow is a tiny result that lost accuracy, tininess judged
        // after rounding: a value that rounds to the smallest normal at
        // full precision is not tiny.
        r.range_error = inexact && !(lead == f.emin - 1 && rounds_up_to_power(q, f.precision));
        return r;
    }
    int biased = lead - f.emin + 1;
    if (carry_out || (f.precision < 64 && sig >> f.precision)) {  // a carry into a new bit
        sig = carry_out ? 1ull << 63 : sig >> 1;
        ++biased;
    }
    if (biased > f.emax - f.emin + 1) {
        r.biased = f.emax - f.emin + 2;
        r.significand = 0;
        r.range_error = true;
        return r;
    }
    r.biased = biased;
    r.significand = sig;
    return r;
}

}  // namespace brt::fptext
