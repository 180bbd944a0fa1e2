// Byte types, the one-character functions, character classes and case.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include "brt_nls.h"

namespace {

// Checks how single bytes and single characters are classified, measured, copied, compared, stored
// and changed in case, mostly through tables of input and expected result. Many results depend on
// the code page in force, so tests or single rows open a code_page_scope first. The class and case
// tests for single bytes take their expected values from the system, while a few tables hold fixed
// answers. The two functions here only change the pointer type, so that literals and buffers can
// be passed to functions that take unsigned bytes.
const unsigned char *u(const char *s) { return reinterpret_cast<const unsigned char *>(s); }
unsigned char *u(char *s) { return reinterpret_cast<unsigned char *>(s); }

TEST(ByteTypeTest, ShiftJis) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    // Types are -1 for invalid, 0 for single, 1 for lead and 2 for trail. Only a previous type of
    // 1 makes the byte a trail: 0x7E is single after 0 and trail after 1. Trails run from 0x40 to
    // 0xFC with a gap at 0x7F.
    struct { int byte, previous, type; } cases[] = {
        {0x00, 0, -1}, {0x1F, 0, -1}, {0x20, 0, 0},  {0x7E, 0, 0},  {0x7F, 0, -1}, {0x80, 0, -1},
        {0x81, 0, 1},  {0x9F, 0, 1},  {0xA0, 0, -1}, {0xA1, 0, 0},  {0xDF, 0, 0},  {0xE0, 0, 1},
        {0xFC, 0, 1},  {0xFD, 0, -1}, {0x41, 2, 0},  {0x81, -1, 1}, {0x3F, 1, -1}, {0x40, 1, 2},
        {0x7E, 1, 2},  {0x7F, 1, -1}, {0x80, 1, 2},  {0xA0, 1, 2},  {0xFC, 1, 2},  {0xFD, 1, -1},
    };
    for (auto &c : cases) EXPECT_EQ(_mbbtype_(c.byte, c.previous), c.type) << std::hex << c.byte << " " << c.previous;
}

TEST(ByteTypeTest, OtherCodePages) {
    EXPECT_EQ(_mbbtype_(0x81, 0), 0);  // single-byte mode
    EXPECT_EQ(_mbbtype_(0x41, 1), 0);
    code_page_scope cp(949);
    ASSERT_TRUE(cp.ok);
    // The rules differ from Shift-JIS: a zero byte on its own is single and not invalid, and even
    // 0x01 is accepted after a lead byte. Zero after a lead byte is still invalid.
    struct { int byte, previous, type; } cases[] = {
        {0x41, 0, 0}, {0x81, 0, 1}, {0xFE, 0, 1}, {0x00, 0, 0}, {0x41, 1, 2}, {0x01, 1, 2}, {0x00, 1, -1},
    };
    for (auto &c : cases) EXPECT_EQ(_mbbtype_(c.byte, c.previous), c.type) << std::hex << c.byte << " " << c.previous;
}

TEST(ByteTypeTest, StringPositions) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    // The type of a byte depends on what precedes it, so the position is counted from the start of
    // the string. In "\x82\x20\x41" the 0x20 is an invalid trail, and 0x41 after it is single
    // again. The terminator's position gives -1.
    struct { const char *s; size_t n; int type; } cases[] = {
        {"\x82\xA0\x41", 0, 1}, {"\x82\xA0\x41", 1, 2}, {"\x82\xA0\x41", 2, 0}, {"\x82\xA0\x41", 3, -1},
        {"\x82", 1, -1},        {"", 0, -1},            {"\x82\x20\x41", 1, -1}, {"\x82\x20\x41", 2, 0},
        {"\xA0\x82\x40", 2, 2},
    };
    for (auto &c : cases) EXPECT_EQ(_mbsbtype_(u(c.s), c.n), c.type) << c.n;
    // In single-byte mode the same 0xA0 that was a trail is a character of its own.
    _setmbcp_(0);
    EXPECT_EQ(_mbsbtype_(u("\x82\xA0"), 1), 0);
    EXPECT_EQ(_mbsbtype_(u("A"), 1), -1);
}

TEST(OneCharTest, LengthsEndsAndCodes) {
    // The code has the lead byte in its high half, as in 0x82A0. A lead byte before the NUL has
    // length 2 and code 0x8200, so its length covers the terminator; the end value 2 tells this
    // case from 1, where the string is already at its end.
    struct { int cp; const char *s; size_t length; int end; unsigned code; } cases[] = {
        {932, "\x82\xA0", 2, 0, 0x82A0}, {932, "A", 1, 0, 'A'},       {932, "\x82", 2, 2, 0x8200},
        {932, "", 1, 1, 0},              {932, "\xB1", 1, 0, 0xB1},   {0, "\x82\xA0", 1, 0, 0x82},
        {0, "", 1, 1, 0},                {0, "\x82", 1, 0, 0x82},     {949, "\xB0\xA1", 2, 0, 0xB0A1},
    };
    for (auto &c : cases) {
        code_page_scope cp(c.cp);
        ASSERT_TRUE(cp.ok);
        EXPECT_EQ(_mbclen_(u(c.s)), c.length) << c.cp << " " << c.s;
        EXPECT_EQ(_mbterm_(u(c.s)), c.end) << c.cp << " " << c.s;
        EXPECT_EQ(_mbptov_(u(c.s)), c.code) << c.cp << " " << c.s;
    }
}

TEST(OneCharTest, CopyAndCompare) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    char d[] = "xyz";
    _mbccpy_(u(d), u("\x82\xA0!"));
    // Only the character's own bytes are copied, with no terminator, so z survives. The one-byte
    // copy below likewise leaves the old trail byte 0xA0 in place.
    EXPECT_STREQ(d, "\x82\xA0z");
    _mbccpy_(u(d), u("AB"));
    EXPECT_STREQ(d, "A\xA0z");

    // Only the first character counts, so AB equals AC. The result is a difference and not just a
    // sign: 0x82A0 against 0x82A2 gives -2. A two-byte character against A gives 0x41, the lead
    // byte 0x82 less 0x41.
    struct { const char *a, *b; int cmp, icmp; } cases[] = {
        {"A", "B", -1, -1},       {"b", "a", 1, 1},          {"a", "A", 32, 0},
        {"AB", "AC", 0, 0},       {"\x82\xA0", "\x82\xA2", -2, -2}, {"\x82\xA0x", "\x82\xA0y", 0, 0},
        {"\x82\xA0", "A", 0x41, 0x41},
    };
    for (auto &c : cases) {
        EXPECT_EQ(_mbccmp_(u(c.a), u(c.b)), c.cmp) << c.a << " " << c.b;
        EXPECT_EQ(_mbcicmp_(u(c.a), u(c.b)), c.icmp) << c.a << " " << c.b;
    }
    _setmbcp_(0);
    EXPECT_EQ(_mbccmp_(u("\x82\xA0"), u("\x82\xA2")), 0);  // one byte each
}

TEST(OneCharTest, StoringCodes) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    unsigned char b[4] = {'x', 'y', 'z', 0};
    EXPECT_EQ(_mbvtop_(0x82A0, b), b);
    EXPECT_EQ(std::memcmp(b, "\x82\xA0z", 4), 0);
    EXPECT_EQ(_mbvtop_(0x41, b), b);
    EXPECT_EQ(std::memcmp(b, "A\xA0z", 4), 0);

    // Two bytes are stored only if the low byte can be a trail. 0x8220 has the trail 0x20, so just
    // the space is written. In single-byte mode only the low byte of 0x82A0 remains.
    struct { int cp; unsigned c; const char *stored; size_t advance; } puts[] = {
        {932, 0x82A0, "\x82\xA0", 2}, {932, 0x41, "A", 1}, {932, 0x8220, " ", 1},
        {932, 0x4142, "AB", 2},       {0, 0x82A0, "\xA0", 1}, {0, 0x41, "A", 1},
    };
    for (auto &p : puts) {
        code_page_scope scope(p.cp);
        unsigned char s[4] = {'x', 'x', 'x', 'x'};
        EXPECT_EQ(_mbputchar_(s, p.c) - s, static_cast<long>(p.advance)) << std::hex << p.c;
        // Comparing one byte more than the advance takes in the literal's NUL, so a terminator
        // must have been written over the x.
        EXPECT_EQ(std::memcmp(s, p.stored, p.advance + 1), 0) << std::hex << p.c;
    }
}

TEST(OneCharTest, GettingCodes) {
    struct { int cp; const char *s; long advance; unsigned code; size_t length_after; } cases[] = {
        {932, "\x82\xA0z", 2, 0x82A0, 3}, {932, "Az", 1, 'A', 2}, {932, "", 0, 0, 0},
        {932, "\x82", 0, 0x82, 0},  // a cut lead byte is dropped
        {0, "\x82\xA0", 1, 0x82, 2},      {0, "", 0, 0, 0},
    };
    for (auto &c : cases) {
        code_page_scope cp(c.cp);
        char s[8];
        // The string is copied to a buffer because a cut lead byte is overwritten in place.
        std::strcpy(s, c.s);
        // A value no row expects, which shows that a code is stored even at the end of a string.
        unsigned code = 0xDEAD;
        EXPECT_EQ(_mbgetcode_(u(s), &code) - u(s), c.advance) << c.cp << " " << c.s;
        EXPECT_EQ(code, c.code) << c.cp << " " << c.s;
        EXPECT_EQ(std::strlen(s), c.length_after) << c.cp << " " << c.s;
    }
    // A string ending in a lone lead byte: the byte is removed and the
    // position is the new terminator.
    code_page_scope cp(932);
    char s[] = "A\x82\xA0\x82";
    unsigned code;
    // The positions go from 0 to 1, then to 3 after the two-byte character. The third call finds
    // the lone lead byte at 3, replaces it with the NUL and does not move.
    unsigned char *p = u(s);
    p = _mbgetcode_(p, &code);
    p = _mbgetcode_(p, &code);
    EXPECT_EQ(code, 0x82A0u);
    p = _mbgetcode_(p, &code);
    EXPECT_EQ(p, u(s) + 3);
    EXPECT_EQ(*p, 0);
    EXPECT_EQ(std::strlen(s), 3u);
}

TEST(OneCharTest, LegalCodesAndSymbols) {
    // Symbols are tested at both ends of their run, 0x8141 and 0x81AC; the neighbours 0x8140 and
    // 0x81AD are legal but no symbols. 0x817F falls into the gap among the trail bytes and is
    // neither.
    struct { int cp; unsigned c; int legal, symbol; } cases[] = {
        {0, 0xFF, 1, 0},      {0, 0x100, 0, 0},     {0, 0x8141, 0, 0},
        {932, 0x82A0, 1, 0},  {932, 0x8220, 0, 0},  {932, 0x827F, 0, 0}, {932, 0x41, 1, 0},
        {932, 0x4142, 1, 0},  {932, 0x8141, 1, 1},  {932, 0x81AC, 1, 1}, {932, 0x817F, 0, 0},
        {932, 0x8140, 1, 0},  {932, 0x81AD, 1, 0},  {949, 0x8141, 1, 0}, {949, 0x8100, 0, 0},
    };
    for (auto &c : cases) {
        code_page_scope cp(c.cp);
        EXPECT_EQ(_ismbclegal_(c.c), c.legal) << c.cp << " " << std::hex << c.c;
        EXPECT_EQ(_ismbcsymbol_(c.c), c.symbol) << c.cp << " " << std::hex << c.c;
    }
}

// The classes against the CT_CTYPE1 word that the system gives for the
// character's bytes, for every single-byte code and a run of Shift-JIS
// codes.
struct ClassFn {
    const char *name;
    // Both members of a row must return the same value for the same code, as expect_classes
    // checks.
    int (*c)(unsigned);
    int (*d)(unsigned);
    bool (*expected)(WORD);
};
const ClassFn class_fns[] = {
    {"upper", _ismbcupper_, _ismbdupper_, [](WORD t) { return (t & C1_UPPER) != 0; }},
    {"lower", _ismbclower_, _ismbdlower_, [](WORD t) { return (t & C1_LOWER) != 0; }},
    {"digit", _ismbcdigit_, _ismbddigit_, [](WORD t) { return (t & C1_DIGIT) != 0; }},
    {"space", _ismbcspace_, _ismbdspace_, [](WORD t) { return (t & C1_SPACE) != 0; }},
    {"punct", _ismbcpunct_, _ismbdpunct_, [](WORD t) { return (t & C1_PUNCT) != 0; }},
    {"cntrl", _ismbccntrl_, _ismbdcntrl_, [](WORD t) { return (t & C1_CNTRL) != 0; }},
    {"xdigit", _ismbcxdigit_, _ismbdxdigit_, [](WORD t) { return (t & C1_XDIGIT) != 0; }},
    {"alpha", _ismbcalpha_, _ismbdalpha_, [](WORD t) { return (t & C1_ALPHA) != 0; }},
    {"alnum", _ismbcalnum_, _ismbdalnum_, [](WORD t) { return (t & (C1_ALPHA | C1_DIGIT)) != 0; }},
    {"print", _ismbcprint_, _ismbdprint_, [](WORD t) { return !(t & C1_CNTRL); }},
    {"graph", _ismbcgraph_, _ismbdgraph_,
     [](WORD t) { return !(t & (C1_SPACE | C1_CNTRL)) && (t & 0x197); }},
};

void expect_classes(unsigned code, bool dbcs) {
    char text[3] = {0, 0, 0};
    int length = 1;
    if (code > 0xFF) {
        text[0] = static_cast<char>(code >> 8);
        text[1] = static_cast<char>(code);
        // A lead byte whose trail would be the NUL is a character of one byte.
        length = dbcs && (code & 0xFF) ? 2 : 1;
    } else {
        text[0] = static_cast<char>(code);
    }
    // Room for two words, since the system writes one for each character and may read two bytes as
    // two characters. Only the first is compared.
    WORD types[2] = {0, 0};
    // A failed assertion leaves only this helper, so the caller's loop goes on with the next code.
    ASSERT_TRUE(GetStringTypeA(LOCALE_USER_DEFAULT, CT_CTYPE1, text, length, types)) << code;
    for (auto &f : class_fns) {
        // The functions may return any nonzero value for yes, so it is reduced to a bool before
        // the comparison.
        EXPECT_EQ(f.c(code) != 0, f.expected(types[0])) << f.name << " " << std::hex << code;
        EXPECT_EQ(f.d(code), f.c(code)) << f.name << " " << std::hex << code;
    }
}

TEST(ClassTest, SingleByteCodesFollowTheSystem) {
    for (unsigned c = 0; c < 256; ++c) expect_classes(c, false);
}

TEST(ClassTest, ShiftJisCodesFollowTheSystem) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    for (unsigned c = 0x20; c < 0x7F; ++c) expect_classes(c, false);
    for (unsigned c = 0xA1; c < 0xE0; ++c) expect_classes(c, false);
    // The run also passes over codes whose low byte is no valid trail, such as 0x8200, which is
    // looked up as one byte.
    for (unsigned c = 0x8140; c < 0x82FD; ++c) expect_classes(c, true);
}

TEST(ClassTest, KnownCharacters) {
    struct { const char *fn; unsigned c; bool yes; } cases[] = {
        {"alpha", 'A', true},  {"alpha", '1', false}, {"alnum", '1', true},   {"alnum", '_', false},
        {"digit", '7', true},  {"digit", 'a', false}, {"xdigit", 'f', true},  {"xdigit", 'g', false},
        {"upper", 'Q', true},  {"upper", 'q', false}, {"lower", 'q', true},   {"space", '\t', true},
        {"space", 'x', false}, {"punct", '!', true},  {"punct", 'x', false},  {"cntrl", 0x7F, true},
        {"cntrl", ' ', false}, {"print", ' ', true},  {"print", '\n', false}, {"graph", ' ', false},
        {"graph", '#', true},  {"graph", '\n', false},
    };
    // Rows find their function by name, so the spelling must match class_fns; a row without a
    // match checks nothing.
    for (auto &c : cases)
        for (auto &f : class_fns)
            if (!std::strcmp(f.name, c.fn)) EXPECT_EQ(f.c(c.c) != 0, c.yes) << c.fn << " " << c.c;
}

TEST(CaseTest, SingleByteCodesFollowTheSystem) {
    for (unsigned c = 0; c < 256; ++c) {
        char up[2] = {static_cast<char>(c), 0}, low[2] = {static_cast<char>(c), 0};
        // The length of 1 makes the system convert the byte even when it is zero.
        CharUpperBuffA(up, 1);
        CharLowerBuffA(low, 1);
        EXPECT_EQ(_mbctoupper_(c), static_cast<unsigned char>(up[0])) << c;
        EXPECT_EQ(_mbctolower_(c), static_cast<unsigned char>(low[0])) << c;
    }
}

TEST(CaseTest, DoubleByteCodes) {
    // Full-width letters map between 0x8260 and 0x8281, while 0x82A0 has no case and stays. Bits
    // above the low 16 are dropped, so 0x18281 gives the same results as 0x8281.
    struct { int cp; unsigned c, upper, lower; } cases[] = {
        {932, 0x8281, 0x8260, 0x8281}, {932, 0x829A, 0x8279, 0x829A}, {932, 0x8260, 0x8260, 0x8281},
        {932, 0x82A0, 0x82A0, 0x82A0}, {932, 'a', 'A', 'a'},          {932, 0x18281, 0x8260, 0x8281},
        {949, 0x81, 0x81, 0x81},  // a lone lead byte stays what it is
        {949, 0xB0A1, 0xB0A1, 0xB0A1},
    };
    for (auto &c : cases) {
        code_page_scope cp(c.cp);
        ASSERT_TRUE(cp.ok);
        EXPECT_EQ(_mbctoupper_(c.c), c.upper) << c.cp << " " << std::hex << c.c;
        EXPECT_EQ(_mbctolower_(c.c), c.lower) << c.cp << " " << std::hex << c.c;
    }
}

}  // namespace
