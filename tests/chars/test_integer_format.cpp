// The integer formatters in every radix, narrow and wide under both names,
// the buffer bounds, and _atouni.
#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include <string>
#include "brt_api.h"
#include "brt_core.h"
#include "guard_page.h"
#include "integer_text.h"

namespace {

// The digits of v in radix, most significant first.
const unsigned long sample_values[] = {
    0, 1, 2, 7, 9, 10, 15, 16, 35, 36, 99, 100, 255, 256, 1000, 65535, 65536, 999999999,
    1000000000, 0x12345678, 0x7FFFFFFE, 0x7FFFFFFF, 0x80000000, 0x80000001, 0xDEADBEEF,
    0xFFFFFFFE, 0xFFFFFFFF,
};

// The formatters' buffers: 40 units, texts below 34.
template <typename Char, typename Fn, typename Value>
std::string call(Fn fn, Value v, int radix) {
    // The longest text is 32 binary digits, one unit less than the 33 that formatted would still
    // accept; the remaining units of the 40 hold filler for the overrun check.
    return formatted<Char, 40, 34>(fn, v, radix);
}

// The int and long names must give the same text, as both types have 32 bits here. The wide
// results come back through narrow, so one reference string serves all six.
TEST(Formatters, UnsignedInEveryRadix) {
    for (int radix = 2; radix <= 36; ++radix)
        for (unsigned long v : sample_values) {
            std::string want = reference(v, radix);
            SCOPED_TRACE(std::to_string(v) + " radix " + std::to_string(radix));
            EXPECT_EQ(call<char>(utoa_, static_cast<unsigned>(v), radix), want);
            EXPECT_EQ(call<char>(ultoa_, v, radix), want);
            EXPECT_EQ(call<wchar_t>(_wutoa_, static_cast<unsigned>(v), radix), want);
            EXPECT_EQ(call<wchar_t>(_uutoa_, static_cast<unsigned>(v), radix), want);
            EXPECT_EQ(call<wchar_t>(_wultoa_, v, radix), want);
            EXPECT_EQ(call<wchar_t>(_uultoa_, v, radix), want);
        }
}

TEST(Formatters, SignedShowMinusInRadix10AndTheBitsElsewhere) {
    for (int radix = 2; radix <= 36; ++radix)
        for (unsigned long bits : sample_values) {
            // Reinterprets the pattern as signed: 0x80000000 becomes LONG_MIN and 0xFFFFFFFF
            // becomes -1.
            long v = static_cast<long>(bits);
            // The subtraction is done in 32-bit unsigned arithmetic and only then widened for
            // reference. 0 - 0xFFFFFFFF is 1, giving "-1", and 0 - 0x80000000 is 0x80000000,
            // giving "-2147483648" without a signed overflow.
            std::string want = radix == 10 && v < 0 ? "-" + reference(0 - bits, 10) : reference(bits, radix);
            SCOPED_TRACE(std::to_string(v) + " radix " + std::to_string(radix));
            EXPECT_EQ(call<char>(itoa_, static_cast<int>(v), radix), want);
            EXPECT_EQ(call<char>(_itoa_, static_cast<int>(v), radix), want);
            EXPECT_EQ(call<char>(ltoa_, v, radix), want);
            EXPECT_EQ(call<char>(_ltoa_, v, radix), want);
            EXPECT_EQ(call<wchar_t>(_witoa_, static_cast<int>(v), radix), want);
            EXPECT_EQ(call<wchar_t>(_uitoa_, static_cast<int>(v), radix), want);
            EXPECT_EQ(call<wchar_t>(_wltoa_, v, radix), want);
            EXPECT_EQ(call<wchar_t>(_ultoa_, v, radix), want);  // the wide ltoa
        }
}

TEST(Formatters, NamedCases) {
    EXPECT_EQ(call<char>(itoa_, -5, 10), "-5");
    // -5 is 0xFFFFFFFB, whose last four bits are 1011.
    EXPECT_EQ(call<char>(itoa_, -5, 2), "11111111111111111111111111111011");
    EXPECT_EQ(call<char>(itoa_, -1, 16), "ffffffff");
    EXPECT_EQ(call<char>(itoa_, INT_MIN, 10), "-2147483648");
    // 7 * 36 + 3 = 255.
    EXPECT_EQ(call<char>(utoa_, 255u, 36), "73");
    // Zero still needs one digit; a loop that tested the value before writing would leave the text
    // empty.
    EXPECT_EQ(call<char>(ultoa_, 0ul, 2), "0");
}

TEST(Formatters, RadixOutside2To36GivesAnEmptyText) {
    // The values next to the valid range, 1 and 37, matter as much as the extremes. Negative
    // radixes are refused as well, not taken by their magnitude.
    for (int radix : {0, 1, 37, -1, -10, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(radix);
        brt_errno() = 0;
        EXPECT_EQ(call<char>(itoa_, 123, radix), "");
        EXPECT_EQ(brt_errno(), 9);  // EINVAL
        EXPECT_EQ(call<char>(ultoa_, 0xFFFFFFFFul, radix), "");
        EXPECT_EQ(call<wchar_t>(_wltoa_, -5L, radix), "");
        EXPECT_EQ(call<wchar_t>(_wutoa_, 7u, radix), "");
    }
}

// The longest texts, written into buffers of exactly their size that end
// at an inaccessible page.
TEST(Formatters, FillBuffersOfTheDocumentedSizeExactly) {
    guard_page guard;
    ASSERT_TRUE(guard.ok());
    const std::string ones(32, '1');
    // Thirty-two binary digits and the terminator, with no room for a sign: radix 2 shows the bits
    // of -1.
    char *b33 = static_cast<char *>(guard.last(33));
    EXPECT_EQ(std::string(itoa_(-1, b33, 2)), ones);
    EXPECT_EQ(std::string(ltoa_(-1L, b33, 2)), ones);
    EXPECT_EQ(std::string(utoa_(0xFFFFFFFFu, b33, 2)), ones);
    EXPECT_EQ(std::string(ultoa_(0xFFFFFFFFul, b33, 2)), ones);
    // A minus, ten digits and the terminator.
    char *b12 = static_cast<char *>(guard.last(12));
    EXPECT_EQ(std::string(itoa_(INT_MIN, b12, 10)), "-2147483648");
    char *b11 = static_cast<char *>(guard.last(11));
    EXPECT_EQ(std::string(ultoa_(4294967295ul, b11, 10)), "4294967295");
    // One digit and the terminator, at both ends of the digit range: 0, and 35 in radix 36.
    char *b2 = static_cast<char *>(guard.last(2));
    EXPECT_EQ(std::string(utoa_(0u, b2, 10)), "0");
    EXPECT_EQ(std::string(itoa_(35, b2, 36)), "z");
    // A refused radix still writes the terminator, and nothing more: a second byte would fall on
    // the inaccessible page.
    char *b1 = static_cast<char *>(guard.last(1));
    EXPECT_EQ(std::string(itoa_(1, b1, 1)), "");

    wchar_t *w33 = static_cast<wchar_t *>(guard.last(33 * sizeof(wchar_t)));
    EXPECT_EQ(narrow(_witoa_(-1, w33, 2)), ones);
    EXPECT_EQ(narrow(_wultoa_(0xFFFFFFFFul, w33, 2)), ones);
    wchar_t *w12 = static_cast<wchar_t *>(guard.last(12 * sizeof(wchar_t)));
    EXPECT_EQ(narrow(_wltoa_(LONG_MIN, w12, 10)), "-2147483648");
}

TEST(Atouni, WidensEveryByteWithoutConversion) {
    wchar_t w[8];
    for (wchar_t &c : w) c = 0x7E7E;
    // Bytes from 0x80 up are negative where plain char is signed. Each must be zero-extended: 0xE9
    // has to become 0x00E9, not 0xFFE9.
    const char text[] = "a\x7F\x80\xE9\xFF";
    EXPECT_EQ(_atouni_(w, text), w);
    // Five characters and the terminator take six units; the seventh must still hold the filler.
    const wchar_t want[] = {0x61, 0x7F, 0x80, 0xE9, 0xFF, 0, 0x7E7E};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(w[i], want[i]) << i;

    w[0] = 0x7E7E;
    // Only the terminator is written, so w[1] keeps the 0x7F of the call before.
    _atouni_(w, "");
    EXPECT_EQ(w[0], 0);
    EXPECT_EQ(w[1], 0x7F);  // untouched
}

// Unit i covers bytes 2i and 2i + 1, so writing unit 0 already destroys the second character. The
// text survives only if no byte is overwritten before it has been read, for instance by working
// from the end back to the start.
TEST(Atouni, InPlaceWhenTheWideBufferStartsAtTheText) {
    union {
        wchar_t w[16];
        char c[32];
    } buf;
    const char text[] = "in place \xC4!";
    std::memset(&buf, 0x55, sizeof buf);
    std::memcpy(buf.c, text, sizeof text);
    EXPECT_EQ(_atouni_(buf.w, buf.c), buf.w);
    // Compared with text, since the copy in buf.c has been overwritten by the result. The loop
    // includes the terminator.
    for (size_t i = 0; i < sizeof text; ++i)
        EXPECT_EQ(buf.w[i], static_cast<unsigned char>(text[i])) << i;
}

TEST(Atouni, StopsAtTheTerminatorBeforeAPage) {
    guard_page guard;
    ASSERT_TRUE(guard.ok());
    char *s = guard.place("xyz", 4);
    wchar_t w[4];
    _atouni_(w, s);
    EXPECT_EQ(narrow(w), "xyz");
}

}  // namespace
