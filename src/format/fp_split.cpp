// Splitting a double: __ModF (integer part and fraction) and __Rnd2Int
// (nearest 64-bit integer). Integer arithmetic on the bit patterns.
#include <fptext.h>
#include "format/fp_bits.h"

using namespace brt::format::fp;

extern "C" {

void __ModF(double *value, double *ipart) {
    const u64 bits = load(value);
    const int field = exponent_field(bits);
    const int e = field - 1023;
    if (field == 0 || e < 0) {
        // Zero, denormal or below 1 in magnitude: all fraction.
        store(ipart, 0);
        return;
    }
    if (field >= integer_exponent) {
        // No fraction bits left (infinities and NaNs included).
        store(ipart, bits);
        store(value, 0);
        return;
    }
    const u64 below_point = fraction_mask >> e;
    store(ipart, bits & ~below_point);
    const u64 fraction = bits & below_point;
    store(value, fraction ? (bits & sign_bit) | pack_integer(fraction, field) : 0);
}

void __Rnd2Int(void *value) {
    const u64 bits = load(value);
    const u64 m = (bits & fraction_mask) | hidden_bit;
    const int shift = exponent_field(bits) - integer_exponent;
    u64 n;
    if (shift >= 0) {
        n = shift < 64 ? m << shift : 0;
    } else {
        const int s = -shift;
        n = s < 64 ? m >> s : 0;
        // The last 32 bits shifted out, the most recent one in bit 31, and
        // whether anything was shifted out before them.
        unsigned kept;
        bool sticky;
        if (s <= 32) {
            kept = static_cast<unsigned>(m << (32 - s));
            sticky = false;
        } else {
            const int older = s - 32;
            kept = older < 64 ? static_cast<unsigned>(m >> older) : 0;
            sticky = older < 64 ? (m & ((1ull << older) - 1)) != 0 : m != 0;
        }
        if ((kept & 0x80000000u) && ((kept & 0x7FFFFFFFu) || sticky || (n & 1))) ++n;
    }
    store(value, n);
}

}
