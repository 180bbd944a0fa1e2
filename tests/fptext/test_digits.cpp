// Digit strings to double (__ZBuf2F) and extended (__ZBuf2LD): exact for
// values the format holds, otherwise the nearest value with halves
// rounded up; the host's correctly rounded strtod/strtold is the
// reference wherever no exact half is involved.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include "brt_api.h"

namespace {

// The digit string's value modulo 2^128, for the reference.
struct wide_int {
    // Both halves start at zero, so an empty digit string parses as 0.
    uint64_t hi = 0, lo = 0;
};

wide_int parse(const std::string &digits) {
    wide_int v;
    for (char c : digits) {
        // v = v * 8 + v * 2 + digit
        uint64_t h8 = (v.hi << 3) | (v.lo >> 61), l8 = v.lo << 3;
        uint64_t h2 = (v.hi << 1) | (v.lo >> 63), l2 = v.lo << 1;
        // Unsigned addition wraps, so a sum smaller than one of its terms means a carry into the
        // high half.
        uint64_t lo = l8 + l2;
        uint64_t hi = h8 + h2 + (lo < l8);
        // The low four bits of an ASCII digit are its value: '7' is 0x37 and gives 7.
        uint64_t d = static_cast<uint64_t>(c & 0x0F);
        v.lo = lo + d;
        v.hi = hi + (v.lo < lo);
    }
    return v;
}

// __builtin_clzll is undefined for zero, so each half is tested first. Zero has length 0.
int bit_length(wide_int v) {
    if (v.hi) return 128 - __builtin_clzll(v.hi);
    return v.lo ? 64 - __builtin_clzll(v.lo) : 0;
}

// The top `bits` bits of v and whether the bit below them is set.
struct cut {
    uint64_t top;
    bool half;
    // How many low bits were dropped; top * 2^shift is the value before rounding.
    int shift;
};
// For 2^53 + 1 and 53 bits the length is 54, so k = 1, top is 2^52 and half is true. A value that
// already fits comes back whole with shift 0.
cut keep_top(wide_int v, int bits) {
    int k = bit_length(v) - bits;
    if (k <= 0) return {v.lo, false, 0};
    // The split at 64 keeps each shift count below the word size, since shifting a 64-bit value by
    // 64 or more is undefined.
    uint64_t top = k >= 64 ? v.hi >> (k - 64) : (v.lo >> k) | (v.hi << (64 - k));
    bool half = k - 1 >= 64 ? (v.hi >> (k - 65)) & 1 : (v.lo >> (k - 1)) & 1;
    return {top, half, k};
}

// Whether the bits below the top `bits` are exactly one half.
bool exact_half(wide_int v, int bits) {
    // For 2^53 + 1 the dropped part is the half bit alone, so below is 0 and the answer is true.
    cut c = keep_top(v, bits);
    if (!c.half) return false;
    int below = c.shift - 1;  // bits under the half bit, below 64 here
    return below == 0 || (v.lo & ((uint64_t(1) << below) - 1)) == 0;
}

uint64_t bits_of(double d) {
    uint64_t b;
    std::memcpy(&b, &d, 8);
    return b;
}

// Adding 1 to top when the half bit is set rounds halves up: 2^53 + 1 becomes (2^52 + 1) * 2 =
// 9007199254740994. If top grows to 2^53, that is still exact in a double, and ldexp only moves
// the exponent.
double expected_double(wide_int v) {
    cut c = keep_top(v, 53);
    return std::ldexp(static_cast<double>(c.top) + (c.half ? 1.0 : 0.0), c.shift);
}

// Same rule with 64 bits. For 2^65 - 1, top is 2^64 - 1 and the carry makes it 2^64, which the
// extended format holds exactly, so the result is 2^65.
long double expected_extended(wide_int v) {
    cut c = keep_top(v, 64);
    return std::ldexp(static_cast<long double>(c.top) + (c.half ? 1.0L : 0.0L), c.shift);
}

// Only ten bytes of an extended value carry data; comparing a whole long double would include its
// padding.
std::string extended_bytes(const void *p) { return std::string(static_cast<const char *>(p), 10); }

double zbuf2f(const std::string &s) {
    // No case expects a negative result, so a call that stores nothing is caught.
    double d = -1.0;
    __ZBuf2F_(s.c_str(), &d);
    return d;
}

std::string zbuf2ld(const std::string &s) {
    unsigned char x[10];
    // A fill pattern makes any of the ten bytes left unwritten show up in the comparison.
    std::memset(x, 0xAA, sizeof x);
    __ZBuf2LD_(s.c_str(), x);
    return extended_bytes(x);
}

// Leading zeros can occur, so the number may have fewer significant digits than n.
std::string random_digits(std::mt19937_64 &rng, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + rng() % 10);
    return s;
}

TEST(ZBuf2FTest, ExactHalvesRoundUp) {
    struct { const char *digits; double value; } cases[] = {
        {"9007199254740993", 9007199254740994.0},        // 2^53 + 1: nearest-even would go down
        {"9007199254740995", 9007199254740996.0},        // 2^53 + 3
        {"18014398509481983", 18014398509481984.0},      // 2^54 - 1, the carry moves the point
        {"18014398509481986", 18014398509481988.0},      // 2^54 + 2
        {"9223372036854776832", 9223372036854777856.0},  // 2^63 + 2^10
        {"9223372036854775807", 9223372036854775808.0},  // 2^63 - 1
    };
    for (auto &c : cases) EXPECT_EQ(bits_of(zbuf2f(c.digits)), bits_of(c.value)) << c.digits;
}

TEST(ZBuf2FTest, ZeroEmptyAndLeadingZeros) {
    struct { std::string digits; double value; } cases[] = {
        {"", 0.0},
        {"0", 0.0},
        {std::string(19, '0'), 0.0},
        {"1", 1.0},
        {"0000000000000000042", 42.0},
        {std::string(300, '0') + "9007199254740993", 9007199254740994.0},
        {"4503599627370496", 4503599627370496.0},  // 2^52: no shift at all
        {"18446744073709551616", 0.0},             // 2^64 wraps to zero
        {"18446744073709551621", 5.0},
    };
    // Comparing bits rather than values also requires zero to come back as +0.0.
    for (auto &c : cases) EXPECT_EQ(bits_of(zbuf2f(c.digits)), bits_of(c.value)) << c.digits;
}

TEST(ZBuf2FTest, AgreesWithTheHostOutsideExactHalves) {
    std::mt19937_64 rng(12345);
    // 19 digits stay below 10^19, which is under 2^64, so nothing wraps here.
    for (int len = 1; len <= 19; ++len) {
        for (int i = 0; i < 300; ++i) {
            std::string s = random_digits(rng, len);
            wide_int v = parse(s);
            double got = zbuf2f(s);
            EXPECT_EQ(bits_of(got), bits_of(expected_double(v))) << s;
            // The host sends exact halves to the even neighbour while this routine rounds them up,
            // so the two can be compared only elsewhere.
            if (!exact_half(v, 53))
                EXPECT_EQ(bits_of(got), bits_of(__mingw_strtod(s.c_str(), nullptr))) << s;
        }
    }
}

TEST(ZBuf2FTest, LongStringsWrapModulo2To64) {
    std::mt19937_64 rng(777);
    for (int len : {20, 25, 40}) {
        for (int i = 0; i < 100; ++i) {
            std::string s = random_digits(rng, len);
            wide_int v = parse(s);
            // Clearing the high half reduces the value modulo 2^64. The 40-digit strings can pass
            // 2^128 inside parse, but its low half stays right.
            v.hi = 0;
            EXPECT_EQ(bits_of(zbuf2f(s)), bits_of(expected_double(v))) << s;
        }
    }
}

TEST(ZBuf2LDTest, FixedCases) {
    // The accumulator is 96 bits wide: 2^96 - 1 is still rounded as a number, while 2^96 becomes
    // zero.
    struct { std::string digits; long double value; } cases[] = {
        {"", 0.0L},
        {std::string(28, '0'), 0.0L},
        {std::string(200, '0') + "123", 123.0L},
        {"18446744073709551615", 18446744073709551615.0L},  // 2^64 - 1 exactly
        {"18446744073709551617", 18446744073709551618.0L},  // 2^64 + 1: the half rounds up
        {"36893488147419103231", 36893488147419103232.0L},  // 2^65 - 1: the carry overflows
        {"79228162514264337593543950335", 79228162514264337593543950336.0L},  // 2^96 - 1
        {"79228162514264337593543950336", 0.0L},            // 2^96 wraps to zero
    };
    for (auto &c : cases) EXPECT_EQ(zbuf2ld(c.digits), extended_bytes(&c.value)) << c.digits;
}

TEST(ZBuf2LDTest, AgreesWithTheHostOutsideExactHalves) {
    std::mt19937_64 rng(4242);
    // 10^28 is below 2^96, so strings of up to 28 digits never wrap.
    for (int len = 1; len <= 28; ++len) {
        for (int i = 0; i < 200; ++i) {
            std::string s = random_digits(rng, len);
            wide_int v = parse(s);
            std::string got = zbuf2ld(s);
            long double rule = expected_extended(v);
            EXPECT_EQ(got, extended_bytes(&rule)) << s;
            if (!exact_half(v, 64)) {
                // As with doubles, the host is a reference only where the dropped bits are not
                // exactly a half.
                long double host = __mingw_strtold(s.c_str(), nullptr);
                EXPECT_EQ(got, extended_bytes(&host)) << s;
            }
        }
    }
}

}  // namespace
