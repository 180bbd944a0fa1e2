// Character classes: every byte and EOF against the class definitions,
// every 16-bit unit for the wide forms, the _u forms' bit clearing.
#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include "brt_api.h"

namespace {

// The class bits, written from the definitions of the "C" locale classes.
enum { CNTRL = 0x01, SPACE = 0x02, PUNCT = 0x04, PRINT = 0x08,
       XDIGIT = 0x10, DIGIT = 0x20, UPPER = 0x40, LOWER = 0x80 };

// Derives the mask from ASCII ranges alone, so it shares nothing with the library table it is
// compared against. EOF and 0x80 to 0xFF come out as 0. Bits combine: 'F' gives PRINT | UPPER |
// XDIGIT = 0x58, and '\t' gives CNTRL | SPACE = 0x03.
int expected_bits(int c) {
    if (c < 0 || c > 0x7F) return 0;
    int bits = 0;
    if (c < 0x20 || c == 0x7F) bits |= CNTRL;
    if ((c >= '\t' && c <= '\r') || c == ' ') bits |= SPACE;
    if (c >= ' ' && c <= '~') bits |= PRINT;
    bool digit = c >= '0' && c <= '9', upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z';
    if (digit) bits |= DIGIT;
    if (upper) bits |= UPPER;
    if (lower) bits |= LOWER;
    if (digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) bits |= XDIGIT;
    // Punctuation is what remains of the printable characters once space, digits and letters are
    // taken out, so the three flags above must be known first.
    if (c > ' ' && c <= '~' && !digit && !upper && !lower) bits |= PUNCT;
    return bits;
}

// One class in its three forms, which share one expected mask. The wide form takes a 16-bit unit;
// the twin takes a full int, of which only the low 16 bits may count.
struct byte_class {
    const char *name;
    int (*narrow)(int);
    int (*wide)(unsigned short);
    int (*twin)(int);
    int mask;  // 0: graph, which answers 0 or 1
};

const byte_class classes[] = {
    {"alnum", isalnum_, iswalnum_, _uisalnum_, UPPER | LOWER | DIGIT},
    {"alpha", isalpha_, iswalpha_, _uisalpha_, UPPER | LOWER},
    {"cntrl", iscntrl_, iswcntrl_, _uiscntrl_, CNTRL},
    {"digit", isdigit_, iswdigit_, _uisdigit_, DIGIT},
    {"graph", isgraph_, iswgraph_, _uisgraph_, 0},
    {"lower", islower_, iswlower_, _uislower_, LOWER},
    {"print", isprint_, iswprint_, _uisprint_, PRINT},
    {"punct", ispunct_, iswpunct_, _uispunct_, PUNCT},
    {"space", isspace_, iswspace_, _uisspace_, SPACE},
    {"upper", isupper_, iswupper_, _uisupper_, UPPER},
    {"xdigit", isxdigit_, iswxdigit_, _uisxdigit_, XDIGIT},
};

// The exact return value, not merely zero or nonzero. For 'f' the bits are PRINT | LOWER | XDIGIT
// = 0x98; under the alnum mask 0xE0 that leaves 0x80, which is LOWER.
int expected_result(const byte_class &k, int c) {
    int bits = expected_bits(c);
    // Graph has no bit of its own: it is PRINT without SPACE, which differs from print only at '
    // '.
    if (k.mask == 0) return (bits & PRINT) && !(bits & SPACE) ? 1 : 0;
    return bits & k.mask;
}

TEST(ByteClasses, TableMatchesTheClassDefinitions) {
    // The table is shifted by one so that EOF (-1) lands on index 0 and byte 255 on index 256.
    for (int c = -1; c <= 255; ++c) EXPECT_EQ(brt::_IsTable[c + 1], expected_bits(c)) << c;
}

TEST(ByteClasses, EveryTestGivesTheMaskedBitsForEveryByteAndEof) {
    for (const byte_class &k : classes)
        for (int c = -1; c <= 255; ++c)
            EXPECT_EQ(k.narrow(c), expected_result(k, c)) << "is" << k.name << "(" << c << ")";
}

// Outside EOF and 0 to 255 (a negative plain char, a wide value) no class
// holds and nothing is read outside the table.
TEST(ByteClasses, ArgumentsOutsideTheDomainBelongToNoClass) {
    // 0x141 and 0x10041 both end in the byte 0x41, 'A', so a function that cut its argument to a
    // byte would wrongly call them letters.
    const int outside[] = {-2, -23, -96, -128, -129, 256, 0x141, 0x10041, INT_MIN, INT_MAX};
    for (const byte_class &k : classes)
        for (int c : outside) EXPECT_EQ(k.narrow(c), 0) << "is" << k.name << "(" << c << ")";
}

TEST(ByteClasses, NamedEdgeCases) {
    EXPECT_EQ(isalpha_(-1), 0);
    EXPECT_EQ(isprint_(-1), 0);
    EXPECT_EQ(isgraph_(-1), 0);
    EXPECT_NE(isspace_(0x0B), 0);
    EXPECT_NE(isprint_(' '), 0);
    EXPECT_EQ(isgraph_(' '), 0);
    EXPECT_EQ(isgraph_('!'), 1);
    EXPECT_EQ(isalpha_(0xE9), 0);
    // 'F' is also UPPER and PRINT, but only the bit asked for comes back.
    EXPECT_EQ(isxdigit_('F'), XDIGIT);
    EXPECT_EQ(isalnum_('f'), LOWER);
}

// Each pair is an argument and its answer, exactly 0 or 1. Negative values have high bits set and
// so are not ASCII.
TEST(ByteClasses, IsasciiUnderBothNames) {
    const int cases[][2] = {{0, 1}, {0x7F, 1}, {0x80, 0}, {0xFF, 0}, {-1, 0},
                            {0x100, 0}, {-0x80, 0}, {0x7FFFFFFF, 0}};
    for (auto &c : cases) {
        EXPECT_EQ(isascii_(c[0]), c[1]) << c[0];
        EXPECT_EQ(__isascii_(c[0]), c[1]) << c[0];
    }
}

TEST(CaseMapping, AsciiLettersOnlyForAnyInt) {
    for (int c = -300; c <= 300; ++c) {
        // The two cases lie 0x20 apart: 'a' is 0x61 and 'A' is 0x41.
        int up = c >= 'a' && c <= 'z' ? c - 0x20 : c;
        int down = c >= 'A' && c <= 'Z' ? c + 0x20 : c;
        EXPECT_EQ(toupper_(c), up) << c;
        EXPECT_EQ(_toupper_(c), up) << c;
        EXPECT_EQ(tolower_(c), down) << c;
        EXPECT_EQ(_tolower_(c), down) << c;
    }
    // No masking: values beyond a byte pass through, EOF included.
    EXPECT_EQ(toupper_(-1), -1);
    // The low byte of 0x161 is 'a'; mapping by that byte alone would change the value.
    EXPECT_EQ(toupper_(0x161), 0x161);
    EXPECT_EQ(toupper_(INT_MIN), INT_MIN);
    EXPECT_EQ(tolower_(0x10041), 0x10041);
}

TEST(WideClasses, EveryUnitIsTheByteTestBelow256AndFalseAbove) {
    for (const byte_class &k : classes)
        for (unsigned c = 0; c <= 0xFFFF; ++c) {
            // Units above 0xFF expect 0 whatever their low byte is. The assertion is fatal, so a
            // broken class stops the test at its first bad unit instead of reporting thousands.
            int want = c <= 0xFF ? expected_result(k, static_cast<int>(c)) : 0;
            ASSERT_EQ(k.wide(static_cast<unsigned short>(c)), want) << "isw" << k.name << "(" << c << ")";
        }
    EXPECT_EQ(iswalpha_(0x0141), 0);
    EXPECT_NE(iswalpha_(0x0041), 0);
    EXPECT_EQ(iswdigit_(0x0131), 0);  // low byte '1'
    EXPECT_EQ(iswspace_(0x0120), 0);  // low byte ' '
    EXPECT_EQ(iswprint_(0xFFFF), 0);
    // The counter is wider than 16 bits on purpose of the bound: an unsigned short would wrap from
    // 0xFFFF to 0 and the loop would not end.
    for (unsigned c = 0; c <= 0xFFFF; ++c)
        ASSERT_EQ(iswascii_(static_cast<unsigned short>(c)), c <= 0x7F ? 1 : 0) << c;
}

TEST(WideClasses, UTwinsIgnoreBits16To31) {
    const unsigned high[] = {0, 0x10000, 0xABCD0000, 0xFFFF0000};
    const unsigned low[] = {0, '\t', ' ', '!', '5', 'A', 'f', 'z', 0x7F, 0x80, 0xE9, 0x141, 0x0131, 0xFFFF};
    // The twin of h | l must equal the wide test of l alone. 0x10041 therefore counts as 'A' here,
    // while the narrow functions put the same int in no class.
    for (const byte_class &k : classes)
        for (unsigned h : high)
            for (unsigned l : low)
                EXPECT_EQ(k.twin(static_cast<int>(h | l)), k.wide(static_cast<unsigned short>(l)))
                    << "_uis" << k.name << "(" << std::hex << (h | l) << ")";
    for (unsigned h : high)
        for (unsigned l : low)
            EXPECT_EQ(_uisascii_(static_cast<int>(h | l)), l <= 0x7F ? 1 : 0) << std::hex << (h | l);
}

TEST(WideCaseMapping, LettersOfTheLow16Bits) {
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
        unsigned up = c >= 'a' && c <= 'z' ? c - 0x20 : c;
        unsigned down = c >= 'A' && c <= 'Z' ? c + 0x20 : c;
        ASSERT_EQ(towupper_(static_cast<unsigned short>(c)), up) << c;
        ASSERT_EQ(towlower_(static_cast<unsigned short>(c)), down) << c;
        // The high bits must be gone from the result too, even where no letter is mapped: 0x50061
        // gives 0x41 and 0x50031 gives 0x31.
        ASSERT_EQ(_utoupper_(static_cast<int>(c | 0x50000)), static_cast<int>(up)) << c;
        ASSERT_EQ(_utolower_(static_cast<int>(c | 0xFFFF0000)), static_cast<int>(down)) << c;
    }
    EXPECT_EQ(_utoupper_(0x10061), 0x0041);
    // The low 16 bits of -1 are 0xFFFF, returned zero-extended and not as -1.
    EXPECT_EQ(_utolower_(-1), 0xFFFF);
}

TEST(Wctype, ClassNumbersByExactName) {
    const struct { const char *name; unsigned short number; } cases[] = {
        {"alnum", 1}, {"alpha", 2}, {"cntrl", 3}, {"digit", 4}, {"graph", 5}, {"lower", 6},
        {"print", 7}, {"punct", 8}, {"space", 9}, {"upper", 10}, {"xdigit", 11},
        {"Alpha", 0}, {"ALPHA", 0}, {"alph", 0}, {"alphax", 0}, {"alpha ", 0}, {"", 0}, {"blank", 0},
    };
    for (auto &c : cases) EXPECT_EQ(wctype_(c.name), c.number) << c.name;
    // A null name is answered like an unknown one, with 0.
    EXPECT_EQ(wctype_(nullptr), 0);
}

TEST(Wctype, IswctypeIsTheMatchingWideTest) {
    for (const byte_class &k : classes) {
        unsigned short cls = wctype_(k.name);
        // An unknown name would yield 0, a number that belongs to no class, so the comparison
        // below needs a real number first.
        ASSERT_NE(cls, 0) << k.name;
        for (unsigned c = 0; c <= 0x2FF; ++c)
            ASSERT_EQ(iswctype_(static_cast<unsigned short>(c), cls), k.wide(static_cast<unsigned short>(c)))
                << k.name << " " << c;
    }
    EXPECT_NE(iswctype_(L'a', wctype_("lower")), 0);
    EXPECT_EQ(iswctype_(L'A', wctype_("lower")), 0);
    // Valid numbers run from 1 to 11. Since 0 answers false, the result of a failed lookup can be
    // passed on and matches nothing.
    for (unsigned short cls : {0, 12, 255, 0xFFFF}) EXPECT_EQ(iswctype_(L'a', cls), 0) << cls;
}

}  // namespace
