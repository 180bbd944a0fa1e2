// Digit strings to binary: __ZBuf2F (double) and __ZBuf2LD (extended).
// Integer arithmetic only; the callers pass the integer digits of a
// number and scale by the power of ten themselves.
#include <fptext.h>
#include "format/fp_bits.h"

using namespace brt::format::fp;

namespace {

// value * 10 + digit modulo 2^64, without a multiply helper.
inline u64 times_ten_plus(u64 v, unsigned digit) { return (v << 3) + (v << 1) + digit; }

// A 96-bit unsigned integer as three 32-bit words.
struct u96 {
    unsigned lo, mid, hi;
};

// value * 10 + digit modulo 2^96.
inline void times_ten_plus(u96 &v, unsigned digit) {
    unsigned *words[] = {&v.lo, &v.mid, &v.hi};
    u64 carry = digit;
    for (unsigned *w : words) {
        u64 t = static_cast<u64>(*w) * 10u + carry;
        *w = static_cast<unsigned>(t);
        carry = t >> 32;
    }
}

}  // namespace

extern "C" {

void __ZBuf2F(const char *digits, double *out) {
    u64 v = 0;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(digits); *p; ++p)
        v = times_ten_plus(v, *p & 0x0F);
    store(out, v ? pack_integer(v, integer_exponent) : 0);
}

void __ZBuf2LD(const char *digits, void *out) {
    u96 v{0, 0, 0};
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(digits); *p; ++p)
        times_ten_plus(v, *p & 0x0F);
    unsigned char *x = static_cast<unsigned char *>(out);
    if ((v.lo | v.mid | v.hi) == 0) {
        __builtin_memset(x, 0, 10);
        return;
    }
    unsigned exponent = 16383 + 95;
    while (v.hi == 0) {
        v.hi = v.mid;
        v.mid = v.lo;
        v.lo = 0;
        exponent -= 32;
    }
    while (!(v.hi & 0x80000000u)) {
        v.hi = (v.hi << 1) | (v.mid >> 31);
        v.mid = (v.mid << 1) | (v.lo >> 31);
        v.lo <<= 1;
        --exponent;
    }
    u64 mantissa = (static_cast<u64>(v.hi) << 32) | v.mid;
    if (v.lo & 0x80000000u) {
        if (++mantissa == 0) {
            mantissa = 1ull << 63;
            ++exponent;
        }
    }
    unsigned short top = static_cast<unsigned short>(exponent);
    __builtin_memcpy(x, &mantissa, 8);
    __builtin_memcpy(x + 8, &top, 2);
}

}
