// Byte types, reading and writing one character, and counting characters
// against bytes, including text that ends in a cut lead byte.
#include <cstring>
#include "jtext_test.h"

namespace {

using namespace jtext_test;

TEST(ByteTypes, OneByteAfterAnother) {
    // Only a previous value of 1 makes the byte a second-byte candidate; -1, 0 and 2 all start a
    // new character. So 0x81 gives 1 after 0 or 2 but 2 after 1, and 0x7F after 1 gives -1.
    struct { unsigned ch; int previous, type; } cases[] = {
        {0, -1, -1}, {0, 1, -1}, {'A', 0, 0}, {'A', -1, 0}, {0x81, 0, 1}, {0x81, 2, 1},
        {0x81, 1, 2}, {0x40, 1, 2}, {0x7F, 1, -1}, {0xFC, 1, 2}, {0xFD, 1, -1}, {0x20, 1, -1},
        {0xFD, 0, 0}, {0xA1, -1, 0}, {0xE0, -1, 1},
    };
    for (auto &c : cases)
        EXPECT_EQ(chkctype_(static_cast<unsigned char>(c.ch), c.previous), c.type) << std::hex << c.ch << " " << c.previous;
}

TEST(ByteTypes, NthByteOfAString) {
    // A byte's type depends on the scan from the start: in three 0x81 bytes, index 1 is a trail
    // and index 2 a new lead. The literals are split because "\xA0A" would read as one hex escape.
    struct { const char *s; size_t n; int type; } cases[] = {
        {"\x82\xA0" "A", 0, 1}, {"\x82\xA0" "A", 1, 2}, {"\x82\xA0" "A", 2, 0}, {"\x82\xA0" "A", 3, -1},
        {"\x82", 1, -1},        {"\x81\x7F", 1, -1},    {"\x81\x81\x81", 1, 2}, {"\x81\x81\x81", 2, 1},
        {"", 0, -1},            {"a", 5, -1},           {"\x81\x7F\x81", 2, 1},
    };
    for (auto &c : cases) EXPECT_EQ(nthctype_(u(c.s), c.n), c.type) << c.n;
}

TEST(Characters, ReadOne) {
    struct { const char *s; unsigned code; long step; } cases[] = {
        {"", 0, 0}, {"A", 0x41, 1}, {"\x82\xA0", 0x82A0, 2}, {"\x82", 0, 1},
        {"\x81\x20", 0x8120, 2},  // the second byte is not checked
        {"\xA1", 0xA1, 1}, {"\xFD\x40", 0xFD, 1},
    };
    for (auto &c : cases) {
        // Preset to a value no case expects, so a call that never stores a code fails even where 0
        // is expected.
        unsigned short code = 0xEEEE;
        unsigned char *next = jgetmoji_(u(c.s), &code);
        EXPECT_EQ(code, c.code) << c.s;
        EXPECT_EQ(at(c.s, next), c.step) << c.s;
    }
}

TEST(Characters, WriteOne) {
    struct { unsigned code; const char *bytes; } cases[] = {
        {0x82A0, "\x82\xA0"}, {0x41, "A"}, {0x8120, " "}, {0xFD40, "@"}, {0x123482A0, "\x82\xA0"}, {0, ""},
    };
    for (auto &c : cases) {
        char buf[4] = {'#', '#', '#', '#'};
        // strlen misses the NUL that code 0 writes, so that case counts 0 + 1 = 1 byte.
        size_t n = std::strlen(c.bytes) + (c.code & 0xFF ? 0 : 1);
        EXPECT_EQ(at(buf, jputmoji_(u(buf), c.code)), static_cast<long>(n)) << std::hex << c.code;
        EXPECT_EQ(std::memcmp(buf, c.bytes, n), 0) << std::hex << c.code;
        EXPECT_EQ(buf[n], '#') << "no terminator";
    }
}

TEST(Characters, CountsAgainstBytes) {
    // A, one double-byte character, B, another one, then a cut lead byte.
    const char *s = "A\x82\xA0" "B\x83\x40\x88";
    // Two bytes of s end inside the first double-byte character, so only A counts. The cut lead
    // byte at index 6 counts for neither side, which caps them at 6 bytes and 4 characters.
    struct { size_t n; size_t bytes_of_chars, chars_in_bytes; } cases[] = {
        {0, 0, 0}, {1, 1, 1}, {2, 3, 1}, {3, 4, 2}, {4, 6, 3}, {5, 6, 3}, {6, 6, 4}, {7, 6, 4}, {100, 6, 4},
    };
    for (auto &c : cases) {
        EXPECT_EQ(mtob_(u(s), c.n), c.bytes_of_chars) << c.n;
        EXPECT_EQ(at(s, jstradv_(u(s), c.n)), static_cast<long>(c.bytes_of_chars)) << c.n;
        EXPECT_EQ(btom_(u(s), c.n), c.chars_in_bytes) << c.n;
    }
}

}  // namespace
