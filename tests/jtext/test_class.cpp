// Classification: the byte classes of _IsKTable, the character ranges at
// their boundaries, the JIS levels, and the tests that follow the current
// code page.
#include "brt_nls.h"
#include "jtext_test.h"

namespace {

// The break from 0xA0 to 0xDF leaves room for the half-width kana, which are characters of one
// byte.
bool lead(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// 0x7F is left out. The range overlaps ASCII letters, the kana and the lead bytes, so a byte's
// role depends on the one before it.
bool trail(unsigned b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }
bool kana_letter(unsigned b) { return b >= 0xA6 && b <= 0xDF; }
bool kana_punct(unsigned b) { return b >= 0xA1 && b <= 0xA5; }

TEST(ShiftJisBytes, TableClasses) {
    // The table is shifted by one: entry 0 belongs to index -1, and byte b is found at b + 1.
    EXPECT_EQ(brt::_IsKTable[0], 0);
    for (unsigned b = 0; b < 256; ++b) {
        // The classes combine: 0xB1 is a kana letter and a possible trail byte, 0x01 | 0x08 =
        // 0x09, while 0x81 can lead or trail, 0x04 | 0x08 = 0x0C.
        unsigned expected = (kana_letter(b) ? 0x01 : 0) | (kana_punct(b) ? 0x02 : 0) | (lead(b) ? 0x04 : 0) |
                            (trail(b) ? 0x08 : 0);
        EXPECT_EQ(brt::_IsKTable[b + 1], expected) << std::hex << b;
    }
}

TEST(ShiftJisChars, DoubleByteWholeRange) {
    for (unsigned ch = 0; ch <= 0xFFFF; ++ch)
        ASSERT_EQ(jiszen_(ch), lead(ch >> 8) && trail(ch & 0xFF) ? 1 : 0) << std::hex << ch;
    EXPECT_EQ(jiszen_(0x78140), 1);  // bits 16 on do not count
}

TEST(ShiftJisChars, RangeBoundaries) {
    // hole is a code inside the range whose trail byte is 0x7F, or 0 for none. low16 says whether
    // the function ignores bits 16 and up or takes them as part of the code.
    struct Range { const char *name; int (*fn)(unsigned); unsigned lo, hi, hole; bool low16; } ranges[] = {
        {"jisupper", jisupper_, 0x8260, 0x8279, 0, true},
        {"jislower", jislower_, 0x8281, 0x829A, 0, true},
        {"jisdigit", jisdigit_, 0x824F, 0x8258, 0, true},
        {"jisspace", jisspace_, 0x8140, 0x8140, 0, true},
        {"jishira", jishira_, 0x829F, 0x82F1, 0, true},
        {"jiskana", jiskana_, 0x8340, 0x8396, 0x837F, true},
        {"jiskigou", jiskigou_, 0x8141, 0x81AC, 0x817F, true},
        {"_ismbchira", _ismbchira_, 0x829F, 0x82F1, 0, false},
        {"_ismbckata", _ismbckata_, 0x8340, 0x8396, 0x837F, false},
    };
    for (auto &r : ranges) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.fn(r.lo - 1), 0);
        EXPECT_EQ(r.fn(r.lo), 1);
        // Tries the middle of the range, or lo again should the middle be the hole. For jiskana
        // the middle is 0x836B, clear of 0x837F.
        EXPECT_EQ(r.fn((r.lo + r.hi) / 2 == r.hole ? r.lo : (r.lo + r.hi) / 2), 1);
        EXPECT_EQ(r.fn(r.hi), 1);
        EXPECT_EQ(r.fn(r.hi + 1), 0);
        // The trail byte alone, such as 0x60 for 0x8260, must not count as the double-byte
        // character.
        EXPECT_EQ(r.fn(r.lo & 0xFF), 0);
        if (r.hole) EXPECT_EQ(r.fn(r.hole), 0);
        // 0x18260 is still an upper-case letter for jisupper_, whereas the _ismbc functions reject
        // their first code once bit 16 is set.
        EXPECT_EQ(r.fn(0x10000 | r.lo), r.low16 ? 1 : 0);
    }
    // The bitwise or works as an expected value because both functions return exactly 0 or 1.
    for (unsigned ch = 0x8200; ch <= 0x82FF; ++ch)
        EXPECT_EQ(jisalpha_(ch), jisupper_(ch) | jislower_(ch)) << std::hex << ch;
}

TEST(ShiftJisChars, KanjiLevels) {
    // The rows sit on both sides of each limit. 0x889E is the last code of level 0 and 0x889F the
    // first of level 1; 0x9873 to 0x989E belong to no level. 0x889F0000 has an empty low half and
    // fails, while 0x3889F passes as 0x889F.
    struct { unsigned ch; int l0, l1, l2; } cases[] = {
        {0x41, 0, 0, 0},     {0x8140, 1, 0, 0},   {0x889E, 1, 0, 0},   {0x889F, 0, 1, 0},
        {0x9872, 0, 1, 0},   {0x9873, 0, 0, 0},   {0x989E, 0, 0, 0},   {0x989F, 0, 0, 1},
        {0xEA9E, 0, 0, 1},   {0xEA9F, 0, 0, 0},   {0x817F, 0, 0, 0},   {0x889F0000, 0, 0, 0},
        {0x3889F, 0, 1, 0},
    };
    for (auto &c : cases) {
        EXPECT_EQ(jisl0_(c.ch), c.l0) << std::hex << c.ch;
        EXPECT_EQ(jisl1_(c.ch), c.l1) << std::hex << c.ch;
        EXPECT_EQ(jisl2_(c.ch), c.l2) << std::hex << c.ch;
    }
}

TEST(ShiftJisChars, Printable) {
    // Half-width kana print as single bytes, but 0x81 and 0xE0 are lead bytes that mean nothing
    // alone.
    struct { unsigned ch; int printable; } cases[] = {
        {'A', 1}, {' ', 1}, {0x1F, 0}, {0x7F, 0}, {0xA0, 0}, {0xA1, 1}, {0xDF, 1}, {0xE0, 0},
        {0x8140, 1}, {0x817F, 0}, {0x81, 0}, {0xFCFC, 1}, {0xFD7F, 0},
    };
    for (auto &c : cases) EXPECT_EQ(jisprint_(c.ch), c.printable) << std::hex << c.ch;
}

// _ismbcl0 to _ismbcl2 ask whether the current code page holds the code.
TEST(CodePageChars, KanjiLevelsFollowTheCodePage) {
    // The same code changes its answer with the page: 0x817F is no character under 932 but level 0
    // under 949. In mode 0 single bytes up to 0xFF are level 0 and the double-byte codes have no
    // level.
    struct { int cp; unsigned ch; int l0, l1, l2; } cases[] = {
        {0, 0x41, 1, 0, 0},     {0, 0xFF, 1, 0, 0},     {0, 0x8140, 0, 0, 0},   {0, 0x889F, 0, 0, 0},
        {932, 0x41, 1, 0, 0},   {932, 0x8140, 1, 0, 0}, {932, 0x817F, 0, 0, 0}, {932, 0x889E, 1, 0, 0},
        {932, 0x889F, 0, 1, 0}, {932, 0x9872, 0, 1, 0}, {932, 0x989F, 0, 0, 1}, {932, 0xEA9E, 0, 0, 1},
        {932, 0xEA9F, 0, 0, 0}, {949, 0x8100, 0, 0, 0}, {949, 0x817F, 1, 0, 0}, {949, 0x9000, 0, 0, 0},
    };
    for (auto &c : cases) {
        code_page_scope cp(c.cp);
        ASSERT_TRUE(cp.ok);
        EXPECT_EQ(_ismbcl0_(c.ch), c.l0) << c.cp << " " << std::hex << c.ch;
        EXPECT_EQ(_ismbcl1_(c.ch), c.l1) << c.cp << " " << std::hex << c.ch;
        EXPECT_EQ(_ismbcl2_(c.ch), c.l2) << c.cp << " " << std::hex << c.ch;
    }
    // the JIS forms do not look at the code page
    EXPECT_EQ(jisl0_(0x41), 0);
    EXPECT_EQ(jisl0_(0x8140), 1);
}

TEST(CodePageChars, HalfWidthKanaInDoubleByteModes) {
    for (int cp : {932, 949}) {
        code_page_scope scope(cp);
        ASSERT_TRUE(scope.ok);
        for (unsigned b = 0; b < 256; ++b) {
            // Only zero or nonzero is compared here; the exact bits are checked for _ismbbkana_
            // alone.
            EXPECT_EQ(_ismbbkalpha_(b) != 0, kana_letter(b)) << cp << " " << std::hex << b;
            EXPECT_EQ(_ismbbkpunct_(b) != 0, kana_punct(b)) << cp << " " << std::hex << b;
            // The masked bits themselves: 0x04 for a letter, 0x08 for punctuation.
            EXPECT_EQ(_ismbbkana_(b), kana_letter(b) ? 0x04 : kana_punct(b) ? 0x08 : 0) << cp << " " << std::hex << b;
        }
        // The low byte 0xA6 is a kana letter, so the 0 shows that the argument is not cut to eight
        // bits.
        EXPECT_EQ(_ismbbkana_(0x1A6), 0);
    }
}

TEST(CodePageChars, HalfWidthKanaInSingleByteMode) {
    code_page_scope cp(0);
    ASSERT_TRUE(cp.ok);
    // the character table's letter and punctuation classes
    struct { unsigned ch; bool alpha, punct; } cases[] = {
        {'A', true, false}, {'z', true, false}, {'!', false, true}, {'~', false, true},
        {'5', false, false}, {' ', false, false}, {0xB1, false, false}, {0xA1, false, false},
    };
    for (auto &c : cases) {
        EXPECT_EQ(_ismbbkalpha_(c.ch) != 0, c.alpha) << std::hex << c.ch;
        EXPECT_EQ(_ismbbkpunct_(c.ch) != 0, c.punct) << std::hex << c.ch;
        // Here the result is plain 1, not the 0x04 or 0x08 of the double-byte modes, and it is 1
        // for ASCII letters and punctuation while the kana byte 0xB1 gives 0.
        EXPECT_EQ(_ismbbkana_(c.ch), c.alpha || c.punct ? 1 : 0) << std::hex << c.ch;
    }
}

}  // namespace
