// __CmpBigInt (decimal digit count minus n) and __Bin2String (exactly n
// digits, leading zeros).
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include "brt_api.h"

namespace {

// Checks the digit-count and digit-string routines against std::to_string. digits_of sets the rule
// that zero has no digits, which is why a count of 1 for the value 0 expects -1. bin2string calls
// the routine inside guard bytes, and last_digits builds the text it should give. Both routines
// take the value by address, so the random and boundary tests also confirm that it is left
// unchanged.
int digits_of(uint64_t v) { return v ? static_cast<int>(std::to_string(v).size()) : 0; }

TEST(CmpBigIntTest, FixedCases) {
    // k is the digit count minus n: 1000 has four digits, so n = 3 gives 1, and 99 gives -1.
    struct { int n; uint64_t value; int k; } cases[] = {
        {3, 999, 0}, {3, 1000, 1}, {3, 99, -1}, {1, 0, -1}, {0, 0, 0},
        {20, 0, -20}, {0, 10000000000000000000ull, 20}, {20, 1, -19},
        {19, UINT64_MAX - 1, 1}, {20, UINT64_MAX, 0},
    };
    for (auto &c : cases) EXPECT_EQ(__CmpBigInt_(c.n, &c.value), c.k) << c.n << " " << c.value;
}

TEST(CmpBigIntTest, EveryPowerOfTenBoundaryFromEveryStart) {
    uint64_t p = 1;
    // 10^19 is the largest power of ten that 64 bits hold. There 2 * p - 1 wraps to a smaller
    // value, which is still a valid case because digits_of sees the same one.
    for (int e = 0; e <= 19; ++e, p *= 10) {
        for (uint64_t v : {p - 1, p, p + 1, 2 * p - 1}) {
            for (int n = 0; n <= 20; ++n) {
                const uint64_t copy = v;
                EXPECT_EQ(__CmpBigInt_(n, &v), digits_of(v) - n) << n << " " << v;
                EXPECT_EQ(v, copy);
            }
        }
    }
}

std::string bin2string(uint64_t v, int n) {
    // Guard bytes on both sides catch a write outside the n digits and NUL.
    std::string buf(n + 9, '#');
    // The buffer holds 4 guards, n digits, the terminator and 4 more guards, n + 9 in all, so the
    // second guard run starts at n + 5.
    __Bin2String_(&v, &buf[4], n);
    EXPECT_EQ(buf.substr(0, 4), "####") << v << " " << n;
    EXPECT_EQ(buf.substr(n + 5), "####") << v << " " << n;
    EXPECT_EQ(buf[4 + n], '\0') << v << " " << n;
    return buf.substr(4, n);
}

// The last n digits of v, zero-padded on the left.
std::string last_digits(uint64_t v, int n) {
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) < n) return std::string(n - s.size(), '0') + s;
    return s.substr(s.size() - n);
}

TEST(Bin2StringTest, WidthsAndLeadingZeros) {
    // Digits that do not fit are dropped from the left, so 10000 in four places is 0000.
    struct { uint64_t value; int n; const char *text; } cases[] = {
        {1234567, 5, "34567"},
        {1234567, 9, "001234567"},
        {0, 1, "0"},
        {0, 6, "000000"},
        {9999, 4, "9999"},
        {10000, 4, "0000"},
        {10000, 5, "10000"},
        {UINT64_MAX, 20, "18446744073709551615"},
        {UINT64_MAX, 23, "00018446744073709551615"},
        {UINT64_MAX, 3, "615"},
        {4294967296ull, 10, "4294967296"},  // 2^32: the high half's remainder carries down
    };
    for (auto &c : cases) EXPECT_EQ(bin2string(c.value, c.n), c.text) << c.value << " " << c.n;
}

TEST(Bin2StringTest, AgreesWithTheHostForEveryWidth) {
    std::mt19937_64 rng(31337);
    // Widths up to 24 go past the 20 digits of the largest value, so padding is tested for every
    // input.
    for (int n = 1; n <= 24; ++n) {
        for (int i = 0; i < 50; ++i) {
            // The random shift spreads the values over all bit lengths instead of leaving nearly
            // all of them near 2^64.
            uint64_t v = rng() >> (rng() % 64);
            const uint64_t copy = v;
            EXPECT_EQ(bin2string(v, n), last_digits(v, n)) << v << " " << n;
            EXPECT_EQ(v, copy);
        }
    }
}

}  // namespace
