// __ModF (integer part and fraction) and __Rnd2Int (nearest unsigned
// 64-bit integer, ties to even).
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include "brt_api.h"

namespace {

// Tests two routines that work in place: __ModF_ leaves the fraction in the value and stores the
// integer part through its second pointer, while __Rnd2Int_ replaces the eight bytes of a double
// with an integer. Fixed cases pin the edges, then random doubles for each exponent are compared
// with the host's modf and nearbyint. bits_of and from_bits copy between a double and its bits,
// because == cannot tell +0.0 from -0.0 and never matches a NaN.
uint64_t bits_of(double d) {
    uint64_t b;
    std::memcpy(&b, &d, 8);
    return b;
}
double from_bits(uint64_t b) {
    double d;
    std::memcpy(&d, &b, 8);
    return d;
}

constexpr double inf = std::numeric_limits<double>::infinity();

TEST(ModFTest, SignsZerosAndSpecialValues) {
    // The payload 0x123 shows whether the integer part returns the same NaN bit for bit.
    const double nan = from_bits(0x7FF8000000000123ull);
    const double denormal = from_bits(1);
    struct { double value, ipart, fraction; } cases[] = {
        {-2.5, -2.0, -0.5},
        {2.5, 2.0, 0.5},
        {-0.5, 0.0, -0.5},  // integer part +0.0, value left alone
        {0.75, 0.0, 0.75},
        {-0.0, 0.0, -0.0},
        {denormal, 0.0, denormal},
        {-denormal, 0.0, -denormal},
        {1.0, 1.0, 0.0},
        {3.0, 3.0, 0.0},
        {-3.0, -3.0, 0.0},  // a zero fraction is +0.0
        {4503599627370495.5, 4503599627370495.0, 0.5},  // the last bit below the point
        {-4503599627370495.5, -4503599627370495.0, -0.5},
        {4503599627370496.0, 4503599627370496.0, 0.0},  // 2^52: no fraction bits
        {1e300, 1e300, 0.0},
        {-1e300, -1e300, 0.0},
        {inf, inf, 0.0},
        {-inf, -inf, 0.0},
        {nan, nan, 0.0},
        {1.0000000000000002, 1.0, 2.220446049250313e-16},
        {123.456, 123.0, 123.456 - 123.0},
    };
    for (auto &c : cases) {
        // No row has an integer part of -7, so a missing store is noticed.
        double value = c.value, ipart = -7.0;
        __ModF_(&value, &ipart);
        EXPECT_EQ(bits_of(ipart), bits_of(c.ipart)) << c.value;
        EXPECT_EQ(bits_of(value), bits_of(c.fraction)) << c.value;
    }
}

TEST(ModFTest, AgreesWithTheHostOnEveryExponent) {
    std::mt19937_64 rng(99);
    // Below 0 everything is fraction, from 0 to 51 the point lies inside the mantissa, and from 52
    // up no fraction bits remain.
    for (int e = -3; e <= 54; ++e) {
        for (int i = 0; i < 100; ++i) {
            uint64_t sign = (rng() & 1) ? 1ull << 63 : 0;
            // Builds the double directly: sign, exponent with its bias of 1023, and 52 random
            // mantissa bits.
            uint64_t b = sign | (uint64_t(1023 + e) << 52) | (rng() & ((1ull << 52) - 1));
            double x = from_bits(b), host_int;
            double host_frac = std::modf(x, &host_int);
            double value = x, ipart;
            __ModF_(&value, &ipart);
            // Values are compared here, not bits, since zeros may differ in sign: for -3.0 the
            // host's fraction is -0.0 and the routine's is +0.0. The signs are checked below for
            // nonzero parts only.
            EXPECT_EQ(ipart, host_int) << std::hexfloat << x;
            EXPECT_EQ(value, host_frac) << std::hexfloat << x;
            if (value != 0.0) EXPECT_EQ(std::signbit(value), std::signbit(x)) << std::hexfloat << x;
            if (ipart != 0.0) EXPECT_EQ(std::signbit(ipart), std::signbit(x)) << std::hexfloat << x;
        }
    }
}

// d is a copy, so the caller's value survives although the routine overwrites its argument with
// the integer.
uint64_t rnd2int(double d) {
    __Rnd2Int_(&d);
    uint64_t n;
    std::memcpy(&n, &d, 8);
    return n;
}

TEST(Rnd2IntTest, HalvesAndEdges) {
    // Exact halves go to the even integer, 2.5 to 2 and 3.5 to 4, but one set bit far below the
    // half, as in 0.5 + 2^-40, must push the result up to 1.
    struct { double value; uint64_t n; } cases[] = {
        {0.0, 0},
        {from_bits(1), 0},
        {0.49999999999999994, 0},
        {0.5, 0},
        {0.5000000000000001, 1},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {2.5000001, 3},
        {4503599627370494.5, 4503599627370494ull},  // 2^52 - 1.5: even stays
        {4503599627370495.5, 4503599627370496ull},  // odd goes up
        {4503599627370497.0, 4503599627370497ull},  // exponent 52: used as is
        {9007199254740994.0, 9007199254740994ull},
        {9223372036854775808.0, 9223372036854775808ull},         // 2^63
        {18446744073709549568.0, 18446744073709549568ull},       // largest below 2^64
        {std::ldexp(1.0, -40) + 0.5, 1},  // a half with a sticky bit far below
        {std::ldexp(3.0, -33) + 0.5, 1},  // the bit just past the kept 32
        {std::ldexp(1.0, -33) + 1.5, 2},
    };
    for (auto &c : cases) EXPECT_EQ(rnd2int(c.value), c.n) << std::hexfloat << c.value;
}

TEST(Rnd2IntTest, AgreesWithTheHostOnEveryExponent) {
    std::mt19937_64 rng(2024);
    // Exponent 63 reaches values just under 2^64. The sign bit is never set, as the result is
    // unsigned.
    for (int e = -60; e <= 63; ++e) {
        for (int i = 0; i < 100; ++i) {
            uint64_t b = (uint64_t(1023 + e) << 52) | (rng() & ((1ull << 52) - 1));
            if (e >= 0 && e <= 51) {
                // With e = 1 the low 51 mantissa bits lie below the point and bit 50 is the half.
                // Random mantissas would seldom give integers or exact halves, so the first 30
                // rounds force them.
                uint64_t below_point = (1ull << (52 - e)) - 1;
                if (i < 10) b &= ~below_point;                                    // integers
                else if (i < 30) b = (b & ~below_point) | (1ull << (51 - e));     // exact halves
            }
            double x = from_bits(b);
            double r = std::nearbyint(x);
            // From 2^63 up, the top bit is taken off before the conversion and added back after
            // it. Both steps are exact, as doubles of that size are whole numbers.
            uint64_t host = r >= 9223372036854775808.0
                                ? uint64_t(r - 9223372036854775808.0) + (1ull << 63)
                                : uint64_t(r);
            EXPECT_EQ(rnd2int(x), host) << std::hexfloat << x;
        }
    }
}

}  // namespace
