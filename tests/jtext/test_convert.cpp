// Code conversions: JIS and Shift-JIS over their whole ranges against the
// mapping written the other way round, and against the system's code page
// 932 on a sample; kana and width conversions against the Unicode
// characters they stand for.
#include "jtext_test.h"

namespace {

using namespace jtext_test;

bool jis_byte(unsigned b) { return b >= 0x21 && b <= 0x7E; }
bool sjis_lead(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool sjis_trail(unsigned b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Rows pair up on one lead byte: the odd row of a pair on trail bytes
// 0x40 to 0x9E, the even row on 0x9F to 0xFC.
unsigned reference_jms(unsigned j) {
    unsigned r = j >> 8, c = j & 0xFF;
    unsigned lead = ((r + 1) >> 1) + (r <= 0x5E ? 0x70 : 0xB0);
    unsigned trail = (r % 2 == 0) ? c + 0x7E : c < 0x60 ? c + 0x1F : c + 0x20;
    return lead << 8 | trail;
}

unsigned reference_jis(unsigned s) {
    unsigned lead = s >> 8, trail = s & 0xFF;
    unsigned base = (lead - (lead <= 0x9F ? 0x70 : 0xB0)) * 2;
    unsigned r, c;
    if (trail >= 0x9F) {
        r = base;
        c = trail - 0x7E;
    } else {
        r = base - 1;
        c = trail - (trail < 0x80 ? 0x1F : 0x20);
    }
    return (r & 0xFF) << 8 | (c & 0xFF);
}

TEST(JisConversion, WholeRangeBothWays) {
    for (unsigned ch = 0; ch <= 0xFFFF; ++ch) {
        unsigned hi = ch >> 8, lo = ch & 0xFF;
        unsigned jms = jis_byte(hi) && jis_byte(lo) ? reference_jms(ch) : 0;
        ASSERT_EQ(jistojms_(ch), jms) << std::hex << ch;
        ASSERT_EQ(_mbcjistojms_(ch), jms) << std::hex << ch;
        if (jms) ASSERT_EQ(jmstojis_(jms), ch) << std::hex << ch;
        unsigned jis = sjis_lead(hi) && sjis_trail(lo) ? reference_jis(ch) : 0;
        ASSERT_EQ(jmstojis_(ch), jis) << std::hex << ch;
        ASSERT_EQ(_mbcjmstojis_(ch), jis) << std::hex << ch;
    }
}

TEST(JisConversion, EdgeCasesAndUpperBits) {
    struct { unsigned (*fn)(unsigned); unsigned in, out; } cases[] = {
        {jistojms_, 0x2121, 0x8140}, {jistojms_, 0x2422, 0x82A0}, {jistojms_, 0x5F21, 0xE040},
        {jmstojis_, 0x829F, 0x2421}, {jmstojis_, 0x8180, 0x2160}, {jistojms_, 0x2180, 0},
        {jmstojis_, 0x41, 0}, {jmstojis_, 0x817F, 0}, {jistojms_, 0x2120, 0}, {jistojms_, 0x7F21, 0},
        {jistojms_, 0x12342121, 0x8140}, {jmstojis_, 0x1234829F, 0x2421},
        {_mbcjistojms_, 0x12342121, 0x8140}, {_mbcjmstojis_, 0x1234829F, 0x2421},
        // lead bytes beyond the JIS rows: high byte modulo 256
        {jmstojis_, 0xFCFC, 0x987E},
    };
    for (auto &c : cases) EXPECT_EQ(c.fn(c.in), c.out) << std::hex << c.in;
}

TEST(JisConversion, AgreesWithTheSystemCodePage) {
    // JIS codes and their characters (taken from the ISO-2022-JP mapping).
    struct { unsigned jis, unicode; } sample[] = {
        {0x2121, 0x3000}, {0x2122, 0x3001}, {0x215F, 0x00D7}, {0x2160, 0x00F7}, {0x217E, 0x25C7},
        {0x2221, 0x25C6}, {0x2422, 0x3042}, {0x2473, 0x3093}, {0x2521, 0x30A1}, {0x2576, 0x30F6},
        {0x3021, 0x4E9C}, {0x305F, 0x80C3}, {0x3060, 0x840E}, {0x307E, 0x852D}, {0x4F53, 0x8155},
        {0x5021, 0x5F0C}, {0x5E7E, 0x6ECC}, {0x5F21, 0x6F3E}, {0x5F7E, 0x71FC}, {0x7421, 0x582F},
        {0x7426, 0x7199},
    };
    for (auto &s : sample) {
        unsigned sjis = jistojms_(s.jis);
        EXPECT_EQ(unicode_of(sjis), s.unicode) << std::hex << s.jis;
        EXPECT_EQ(jmstojis_(sjis), s.jis) << std::hex << s.jis;
    }
}

TEST(KanaConversion, HiraganaAndKatakanaAreTheSameSounds) {
    // Katakana U+30A1.. lie 0x60 above hiragana U+3041..
    for (unsigned h = 0x829F; h <= 0x82F1; ++h) {
        unsigned k = jtokata_(h);
        EXPECT_EQ(unicode_of(k), unicode_of(h) + 0x60) << std::hex << h;
        EXPECT_EQ(jtohira_(k), h) << std::hex << h;
        EXPECT_EQ(_mbctokata_(h | 0x10000), k) << std::hex << h;
    }
    for (unsigned k = 0x8340; k <= 0x8393; ++k) {
        if (k == 0x837F) continue;
        EXPECT_EQ(unicode_of(jtohira_(k)), unicode_of(k) - 0x60) << std::hex << k;
    }
}

TEST(KanaConversion, Boundaries) {
    struct { unsigned (*fn)(unsigned); unsigned in, out; } cases[] = {
        {jtokata_, 0x82DD, 0x837E}, {jtokata_, 0x82DE, 0x8380}, {jtokata_, 0x82F1, 0x8393},
        {jtokata_, 0x829E, 0x829E}, {jtokata_, 0x82F2, 0x82F2}, {jtokata_, 0x8340, 0x8340},
        {jtohira_, 0x8394, 0x8394}, {jtohira_, 0x8396, 0x8396}, {jtohira_, 0x837F, 0x837F},
        {jtohira_, 0x837E, 0x82DD}, {jtohira_, 0x8380, 0x82DE}, {jtohira_, 0x829F, 0x829F},
        // the low 16 bits are converted; what is not converted keeps all 32
        {jtokata_, 0x5000829F, 0x8340}, {jtohira_, 0x50008340, 0x829F},
        {jtokata_, 0x50000041, 0x50000041}, {jtohira_, 0x50000041, 0x50000041},
        {_mbctokata_, 0x50000041, 0x41}, {_mbctohira_, 0x50008394, 0x8394},
    };
    for (auto &c : cases) EXPECT_EQ(c.fn(c.in), c.out) << std::hex << c.in;
}

TEST(WidthConversion, FullWidthFormsOfAscii) {
    for (unsigned c = 0x20; c <= 0x7E; ++c) {
        unsigned expected = c == 0x20 ? 0x3000 : 0xFF00 + (c - 0x20);
        switch (c) {
        case '"': expected = 0x201D; break;   // right double quotation mark
        case '\'': expected = 0x2019; break;  // right single quotation mark
        case '\\': expected = 0xFFE5; break;  // yen sign
        case '`': expected = 0x2018; break;   // left single quotation mark
        case '~': expected = 0xFFE3; break;   // overline
        }
        unsigned zen = hantozen_(c);
        EXPECT_EQ(unicode_of(zen), expected) << std::hex << c;
        EXPECT_EQ(zentohan_(zen), c) << std::hex << c;
        EXPECT_EQ(hantozen_(c | 0xABCD0000), zen) << std::hex << c;
    }
}

TEST(WidthConversion, OthersPassThrough) {
    struct { unsigned (*fn)(unsigned); unsigned in, out; } cases[] = {
        {hantozen_, 0x5C, 0x818F}, {zentohan_, 0x818F, 0x5C}, {hantozen_, 0xB1, 0xB1},
        {zentohan_, 0x889F, 0x889F}, {hantozen_, 0x1F, 0x1F}, {hantozen_, 0x7F, 0x7F},
        {hantozen_, 0x12340100, 0x0100}, {zentohan_, 0x1234889F, 0x1234889F},
        {zentohan_, 0x12348140, 0x20}, {zentohan_, 0x41, 0x41},
    };
    for (auto &c : cases) EXPECT_EQ(c.fn(c.in), c.out) << std::hex << c.in;
}

// Full-width Latin letters change case; every result is the low 16 bits
// of the argument, converted or not.
TEST(LetterCase, FullWidthLettersOnly) {
    struct { unsigned in, upper, lower; } cases[] = {
        {0x8260, 0x8260, 0x8281}, {0x8279, 0x8279, 0x829A}, {0x8281, 0x8260, 0x8281},
        {0x829A, 0x8279, 0x829A}, {0x825F, 0x825F, 0x825F}, {0x827A, 0x827A, 0x827A},
        {0x8280, 0x8280, 0x8280}, {0x829B, 0x829B, 0x829B}, {'a', 'a', 'a'},
        {0x50000041, 0x41, 0x41}, {0x12348281, 0x8260, 0x8281}, {0xFFFF8260, 0x8260, 0x8281},
    };
    for (auto &c : cases) {
        EXPECT_EQ(jtoupper_(c.in), c.upper) << std::hex << c.in;
        EXPECT_EQ(jtolower_(c.in), c.lower) << std::hex << c.in;
    }
}

}  // namespace
