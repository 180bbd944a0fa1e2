// abs, labs, div, ldiv, min, max, the rotations and swab.
#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include "brt_api.h"

namespace {

TEST(Arithmetic, Magnitudes) {
    // The last row has no positive counterpart: the magnitude of INT_MIN does not fit in an int,
    // so the value is expected back unchanged. -INT_MAX is the lowest value that still turns
    // positive.
    struct Case {
        int v, want;
    } cases[] = {{0, 0}, {5, 5}, {-5, 5}, {INT_MAX, INT_MAX}, {-INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}};
    for (const Case &c : cases) {
        EXPECT_EQ(abs_(c.v), c.want) << c.v;
        EXPECT_EQ(labs_(c.v), c.want) << c.v;
    }
}

TEST(Arithmetic, DivisionSigns) {
    // Quotients truncate toward zero and the remainder takes the sign of num, so quot * den + rem
    // gives num again: -7 / 2 is -3 with -1 left, as -3 * 2 - 1 = -7. The row dividing by -1
    // starts from INT_MIN + 1, because INT_MIN / -1 has no int quotient.
    struct Case {
        int num, den, quot, rem;
    } cases[] = {
        {7, 2, 3, 1},   {-7, 2, -3, -1}, {7, -2, -3, 1},        {-7, -2, 3, -1},         {0, 5, 0, 0},
        {6, 3, 2, 0},   {-6, 3, -2, 0},  {1, 7, 0, 1},          {-1, 7, 0, -1},          {INT_MAX, 2, INT_MAX / 2, 1},
        {INT_MIN, 2, INT_MIN / 2, 0}, {INT_MIN + 1, -1, INT_MAX, 0}, {INT_MIN, INT_MAX, -1, -1},
    };
    for (const Case &c : cases) {
        brt::div_t d = div_(c.num, c.den);
        EXPECT_EQ(d.quot, c.quot) << c.num << " / " << c.den;
        EXPECT_EQ(d.rem, c.rem) << c.num << " % " << c.den;
        // long is 32 bits wide here, so the int table covers ldiv_ up to its limits too.
        brt::ldiv_t l = ldiv_(c.num, c.den);
        EXPECT_EQ(l.quot, c.quot) << c.num << " / " << c.den;
        EXPECT_EQ(l.rem, c.rem) << c.num << " % " << c.den;
    }
}

TEST(Arithmetic, MinMax) {
    struct Case {
        int a, b, lo, hi;
    } cases[] = {{1, 2, 1, 2}, {2, 1, 1, 2}, {-1, 1, -1, 1}, {INT_MIN, INT_MAX, INT_MIN, INT_MAX}, {3, 3, 3, 3}};
    for (const Case &c : cases) {
        EXPECT_EQ(min_(c.a, c.b), c.lo) << c.a << "," << c.b;
        EXPECT_EQ(max_(c.a, c.b), c.hi) << c.a << "," << c.b;
    }
}

TEST(Arithmetic, Rotations) {
    // Counts work modulo 32: 33 acts as 1, 68 as 4, and -4 to the left equals 4 to the right. In
    // 0x80000001 by 1, the bit pushed out at one end must come back at the other, giving 3 to the
    // left and 0xC0000000 to the right.
    struct Case {
        unsigned v;
        int shift;
        unsigned left, right;
    } cases[] = {
        {0x80000001u, 0, 0x80000001u, 0x80000001u}, {0x80000001u, 1, 0x00000003u, 0xC0000000u},
        {0x12345678u, 4, 0x23456781u, 0x81234567u}, {0x12345678u, 31, 0x091A2B3Cu, 0x2468ACF0u},
        {0x12345678u, 32, 0x12345678u, 0x12345678u}, {0x80000001u, 33, 0x00000003u, 0xC0000000u},
        {0x12345678u, 68, 0x23456781u, 0x81234567u}, {0x12345678u, -4, 0x81234567u, 0x23456781u},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(_rotl_(c.v, c.shift), c.left) << std::hex << c.v << " by " << std::dec << c.shift;
        EXPECT_EQ(_rotr_(c.v, c.shift), c.right) << std::hex << c.v << " by " << std::dec << c.shift;
        EXPECT_EQ(_lrotl_(c.v, c.shift), c.left);
        EXPECT_EQ(_lrotr_(c.v, c.shift), c.right);
    }
}

TEST(Swab, PairsSwappedOddByteLeft) {
    // Only whole pairs are written. With n = 5, "abcd" becomes "badc" and the fifth destination
    // byte keeps its '#', so the odd byte is not even copied; 1 and negative counts write nothing.
    struct Case {
        int n;
        const char *want;  // the destination afterwards, which starts as "########"
    } cases[] = {
        {0, "########"}, {1, "########"}, {2, "ba######"}, {5, "badc####"},
        {6, "badcfe##"}, {8, "badcfehg"}, {-3, "########"},
    };
    for (const Case &c : cases) {
        // Fresh arrays for each case, so bytes written by an earlier count cannot pass for this
        // one's result.
        char src[] = "abcdefgh", dst[] = "########";
        swab_(src, dst, c.n);
        EXPECT_STREQ(dst, c.want) << "n=" << c.n;
        EXPECT_STREQ(src, "abcdefgh");
    }
}

}  // namespace
