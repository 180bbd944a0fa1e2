// The jstr family: characters are whole codes (never a byte inside a
// double-byte character), and a cut lead byte ends a string as its NUL
// does.
#include <cstring>
#include <string>
#include "jtext_test.h"

namespace {

using namespace jtext_test;

// Hiragana a, i, u and full-width A, a.
#define HA "\x82\xA0"
#define HI "\x82\xA2"
#define HU "\x82\xA4"
#define ZA "\x82\x60"
#define Za "\x82\x81"
#define IDEO_SPACE "\x81\x40"

TEST(JString, Length) {
    struct { const char *s; size_t n; } cases[] = {
        {"", 0}, {"abc", 3}, {HA HI, 2}, {"a\x82", 1}, {"\x81\x20x", 2}, {"\xB1\xB2", 2},
    };
    for (auto &c : cases) EXPECT_EQ(jstrlen_(u(c.s)), c.n) << c.s;
}

TEST(JString, Comparisons) {
    constexpr size_t all = 1000;
    struct { const char *a, *b; size_t n; int cmp, icmp; } cases[] = {
        {"abc", "abc", all, 0, 0},
        {"abc", "abd", all, -1, -1},
        {"abd", "abc", all, 1, 1},
        {"abc", "ABC", all, 1, 0},
        {HA, HI, all, -1, -1},
        {HA, "\x82", all, 1, 1},        // the cut lead byte is the end
        {"a\x82", "a", all, 0, 0},
        {"\xA1", IDEO_SPACE, all, -1, -1},  // code 0xA1 < 0x8140, though byte 0xA1 > 0x81
        {Za, ZA, all, 1, 0},
        {Za "b", ZA "B", all, 1, 0},
        {Za, "A", all, 1, 1},             // full-width a folds to 0x8260, not to ASCII
        {HA "x", HA "y", 1, 0, 0},      // n counts characters
        {HA "x", HA "y", 2, -1, -1},
        {"x", "y", 0, 0, 0},
        {"ab", "abc", all, -1, -1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b << " n=" << c.n);
        if (c.n == all) {
            EXPECT_EQ(jstrcmp_(u(c.a), u(c.b)), c.cmp);
            EXPECT_EQ(jstricmp_(u(c.a), u(c.b)), c.icmp);
        }
        EXPECT_EQ(jstrncmp_(u(c.a), u(c.b), c.n), c.cmp);
        EXPECT_EQ(jstrnicmp_(u(c.a), u(c.b), c.n), c.icmp);
    }
}

TEST(JString, CharacterSearch) {
    // full-width a, a, full-width a, b: the trail byte of full-width a is 'a'
    const char *s = Za "a" Za "b";
    const char *cut = "ab\x82";
    struct { const char *s; unsigned ch; long first, last; } cases[] = {
        {s, 'a', 2, 2},          {s, 0x8281, 0, 3},     {s, 'b', 5, 5},   {s, 0, 6, -1},
        {s, 'c', -1, -1},        {s, 0x10061, 2, 2},    {s, 0x82, -1, -1}, {cut, 0, 2, -1},
        {cut, 0x82, -1, -1},     {"", 0, 0, -1},
    };
    for (auto &c : cases) {
        EXPECT_EQ(at(c.s, jstrchr_(u(c.s), c.ch)), c.first) << std::hex << c.ch;
        EXPECT_EQ(at(c.s, jstrrchr_(u(c.s), c.ch)), c.last) << std::hex << c.ch;
    }
}

TEST(JString, TextSearch) {
    const char *s = HA HA HI "x";
    struct { const char *s, *sub; long at; } cases[] = {
        {s, HA HI, 2},   {s, "", 0},     {s, "\xA0\x82", -1},  // bytes across two characters
        {s, "x", 6},     {s, "xy", -1},  {"aab", "ab", 1},    {"", "", 0},
        {"", "a", -1},   {"ab\x82", "b\x82", 1},  // the cut lead byte of sub ends it too
    };
    for (auto &c : cases) EXPECT_EQ(at(c.s, jstrstr_(u(c.s), u(c.sub))), c.at) << c.sub;
}

TEST(JString, SpansAndSets) {
    const char *three = HA HI HU;
    EXPECT_EQ(jstrspn_(u(three), u(HA HI)), 4u);  // bytes
    EXPECT_EQ(jstrcspn_(u(three), u(HU)), 2u);    // characters
    struct { const char *s, *set; size_t spn, cspn; long skip, match; } cases[] = {
        {"  ab", " ", 2, 0, 2, 0},
        {"ab,c", ",", 0, 2, 0, 2},
        {"   ", " ", 3, 0, -1, 0},
        {"", " ", 0, 0, -1, -1},
        {"abc", ",", 0, 3, 0, -1},
        {Za "a", "a", 0, 1, 0, 2},            // 'a' is not the trail byte of full-width a
        {"\x82\x2C,", ",", 0, 1, 0, 2},       // a lead byte takes any byte after it
        {IDEO_SPACE "x", IDEO_SPACE, 2, 0, 2, 0},
        {"ab\x82", "\x82", 0, 2, 0, -1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.s << " / " << c.set);
        EXPECT_EQ(jstrspn_(u(c.s), u(c.set)), c.spn);
        EXPECT_EQ(jstrcspn_(u(c.s), u(c.set)), c.cspn);
        EXPECT_EQ(at(c.s, jstrskip_(u(c.s), u(c.set))), c.skip);
        EXPECT_EQ(at(c.s, jstrmatch_(u(c.s), u(c.set))), c.match);
    }
}

std::string bytes(const unsigned char *p, size_t n) { return std::string(reinterpret_cast<const char *>(p), n); }

TEST(JString, Tokens) {
    char text[] = "a,b";
    EXPECT_EQ(at(text, jstrtok_(u(text), u(","))), 0);
    EXPECT_EQ(at(text, jstrtok_(nullptr, u(","))), 2);
    EXPECT_EQ(jstrtok_(nullptr, u(",")), nullptr);
    EXPECT_EQ(jstrtok_(nullptr, u(",")), nullptr);

    // a double-byte delimiter is cleared whole; the bytes 0x81 0x40 at
    // index 15, the trail byte of one character and the character after
    // it, are none
    char words[] = ",,alpha," IDEO_SPACE "beta\x81\x81\x40x" IDEO_SPACE;
    const unsigned char *delims = u("," IDEO_SPACE);
    EXPECT_EQ(at(words, jstrtok_(u(words), delims)), 2);
    EXPECT_EQ(bytes(u(words) + 2, 6), std::string("alpha\0", 6));
    EXPECT_EQ(at(words, jstrtok_(nullptr, delims)), 10);
    EXPECT_EQ(bytes(u(words) + 7, 3), std::string("\0" IDEO_SPACE, 3)) << "skipped delimiters stay";
    EXPECT_EQ(bytes(u(words) + 10, 10), std::string("beta\x81\x81\x40x\0\0", 10));
    EXPECT_EQ(jstrtok_(nullptr, delims), nullptr);

    char lone[] = ",\x82";
    EXPECT_EQ(jstrtok_(u(lone), u(",")), nullptr) << "a lone lead byte is no token";
    EXPECT_EQ(jstrtok_(nullptr, u(",")), nullptr);
}

DWORD WINAPI next_token(void *result) {
    *static_cast<unsigned char **>(result) = jstrtok_(nullptr, u(","));
    return 0;
}

TEST(JString, TokenPositionBelongsToTheProcess) {
    char text[] = "x,y";
    ASSERT_EQ(at(text, jstrtok_(u(text), u(","))), 0);
    unsigned char *seen = nullptr;
    HANDLE t = CreateThread(nullptr, 0, next_token, &seen, 0, nullptr);
    ASSERT_NE(t, nullptr);
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
    EXPECT_EQ(at(text, seen), 2) << "the other thread continues this thread's text";
    EXPECT_EQ(jstrtok_(nullptr, u(",")), nullptr);
}

TEST(JString, Appending) {
    struct { const char *dst, *src; size_t n; const char *result; } cases[] = {
        {"ab\x82", HA "c", 1000, "ab" HA "c"},  // the cut lead byte of dst is overwritten
        {"x", HA HI, 1, "x" HA},
        {"x", "y\x83", 1000, "xy"},
        {"", "", 1000, ""},
        {"x", "abc", 0, "x"},
    };
    for (auto &c : cases) {
        char buf[16];
        std::memset(buf, '#', sizeof buf);
        std::strcpy(buf, c.dst);
        if (c.n == 1000) {
            EXPECT_EQ(at(buf, jstrcat_(u(buf), u(c.src))), 0);
            EXPECT_STREQ(buf, c.result) << c.dst << " + " << c.src;
            std::strcpy(buf, c.dst);
        }
        EXPECT_EQ(at(buf, jstrncat_(u(buf), u(c.src), c.n)), 0);
        EXPECT_STREQ(buf, c.result) << c.dst << " + " << c.src;
    }
}

TEST(JString, CopyingAtMostNCharacters) {
    struct { const char *src; size_t n, written; const char *bytes; } cases[] = {
        {"ab", 4, 4, "ab\0\0"},        // NULs up to n, the terminator one of them
        {"ab", 3, 3, "ab"},            // just room for the terminator
        {"ab", 2, 2, "ab"},            // n characters: no NUL
        {HA HI, 1, 2, HA},
        {HA HI, 3, 5, HA HI "\0"},
        {"a\x82", 3, 3, "a\0\0"},      // the cut lead byte becomes the NUL
        {"ab", 0, 0, ""},
    };
    for (auto &c : cases) {
        char buf[16];
        std::memset(buf, '#', sizeof buf);
        EXPECT_EQ(at(buf, jstrncpy_(u(buf), u(c.src), c.n)), 0);
        EXPECT_EQ(std::string(buf, c.written), std::string(c.bytes, c.written)) << c.src << " n=" << c.n;
        EXPECT_EQ(buf[c.written], '#') << c.src << " n=" << c.n;
    }
}

TEST(JString, Filling) {
    constexpr size_t whole = 1000;
    struct { const char *s; unsigned ch; size_t n; const char *result; } cases[] = {
        {"abc", 0x82A0, whole, HA " "},
        {"abcd", 'x', whole, "xxxx"},
        {HA HI, 'z', whole, "zzzz"},
        {"ab\x82", 'z', whole, "zz\x82"},         // a cut lead byte is not part of the text
        {"abc", 0x1241, whole, "AAA"},             // not a double-byte code: its low byte
        {HA HI, 'x', 1, "x " HI},                  // the half-cut character keeps a blank
        {HA HI, 'x', 0, HA HI},
        {"abcd", 0x82A0, 1, HA "cd"},
        {"a" HA "b", 0x82A0, 1, HA " b"},
        {"a" HA "b", 'x', 2, "xx b"},
        {"a" HA "b", 'x', 3, "xxxb"},              // fill ends on a second byte: no blank
        {"abc", 0x82A0, 2, HA " "},                // covers it all: as jstrset
        {"abc", 'x', 5, "xxx"},
        {"", 'x', 3, ""},
    };
    for (auto &c : cases) {
        char buf[16];
        std::memset(buf, '#', sizeof buf);
        std::strcpy(buf, c.s);
        size_t size = std::strlen(c.s) + 1;
        if (c.n == whole)
            EXPECT_EQ(at(buf, jstrset_(u(buf), c.ch)), 0);
        else
            EXPECT_EQ(at(buf, jstrnset_(u(buf), c.ch, c.n)), 0);
        EXPECT_EQ(std::string(buf, size), std::string(c.result, size)) << c.s << " " << std::hex << c.ch << " " << c.n;
        EXPECT_EQ(buf[size], '#');
    }
}

TEST(JString, ReversingAndCase) {
    struct { const char *s, *reversed, *upper, *lower; } cases[] = {
        {"ab" HA "c", "c" HA "ba", "ab" HA "c", "ab" HA "c"},
        {"", "", "", ""},
        {"ab\x82", "ba\x82", "ab\x82", "ab\x82"},
        {"a" Za "\x82\x9A" ZA "Z", "Z" ZA "\x82\x9A" Za "a", "a" ZA "\x82\x79" ZA "Z", "a" Za "\x82\x9A" Za "Z"},
        // a lead byte before a byte that is no trail byte: left as it is
        {"\x81\x20" Za, Za "\x81\x20", "\x81\x20" ZA, "\x81\x20" Za},
    };
    for (auto &c : cases) {
        char buf[16];
        std::strcpy(buf, c.s);
        EXPECT_EQ(at(buf, jstrrev_(u(buf))), 0);
        EXPECT_STREQ(buf, c.reversed);
        std::strcpy(buf, c.s);
        EXPECT_EQ(at(buf, jstrupr_(u(buf))), 0);
        EXPECT_STREQ(buf, c.upper);
        std::strcpy(buf, c.s);
        EXPECT_EQ(at(buf, jstrlwr_(u(buf))), 0);
        EXPECT_STREQ(buf, c.lower);
    }
}

}  // namespace
