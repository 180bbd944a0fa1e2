// Multibyte and wide conversions: single characters, strings, the
// restartable forms and their errors.
#include <gtest/gtest.h>
#include <cstring>
#include "brt_core.h"
#include "brt_nls.h"

namespace {

const size_t bad = static_cast<size_t>(-1);
const size_t part = static_cast<size_t>(-2);
const int brt_eilseq = 40;  // the library's number, not the test compiler's

// Shift-JIS characters and their wide forms.
struct Pair {
    const char *bytes;
    wchar_t wide;
};
const Pair shift_jis[] = {
    {"A", L'A'},        {"\x82\xA0", 0x3042}, {"\x82\x60", 0xFF21}, {"\x88\x9F", 0x4E9C},
    {"\xB1", 0xFF71},   {"\x81\x40", 0x3000}, {"~", L'~'},          {"\x93\xFA", 0x65E5},
};

TEST(ConvertTest, AsciiRoundTrip) {
    for (int c = 1; c < 128; ++c) {
        char s[2] = {static_cast<char>(c), 0};
        wchar_t w = 0;
        ASSERT_EQ(mbtowc_(&w, s, 1), 1) << c;
        EXPECT_EQ(w, c);
        char back[3] = {0, 0, 0};
        EXPECT_EQ(wctomb_(back, w), 1) << c;
        EXPECT_EQ(back[0], c);
        EXPECT_EQ(wctob_(w), c);
    }
}

TEST(ConvertTest, ShiftJisRoundTrip) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    for (auto &p : shift_jis) {
        int length = static_cast<int>(std::strlen(p.bytes));
        wchar_t w = 0;
        EXPECT_EQ(mbtowc_(&w, p.bytes, 2), length) << p.bytes;
        EXPECT_EQ(w, p.wide) << p.bytes;
        EXPECT_EQ(mblen_(p.bytes, 2), length);
        EXPECT_EQ(mbrtowc_(&w, p.bytes, 2, nullptr), static_cast<size_t>(length));
        EXPECT_EQ(mbrlen_(p.bytes, 5, nullptr), static_cast<size_t>(length));
        char back[3] = {'x', 'x', 'x'};
        EXPECT_EQ(wctomb_(back, p.wide), length) << p.bytes;
        EXPECT_EQ(std::memcmp(back, p.bytes, length), 0) << p.bytes;
        EXPECT_EQ(back[length], 'x') << "no terminator";
        std::memset(back, 'x', 3);
        EXPECT_EQ(wcrtomb_(back, p.wide, nullptr), static_cast<size_t>(length));
        EXPECT_EQ(std::memcmp(back, p.bytes, length), 0) << p.bytes;
        EXPECT_EQ(wctob_(p.wide), length == 1 ? static_cast<unsigned char>(p.bytes[0]) : EOF) << p.bytes;
    }
}

TEST(ConvertTest, SingleCharacterEdges) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    wchar_t w = 0x1234;
    EXPECT_EQ(mbtowc_(&w, nullptr, 0), 0);
    EXPECT_EQ(mbtowc_(&w, "A", 0), -1);
    EXPECT_EQ(mbtowc_(&w, "", 1), 0);
    EXPECT_EQ(w, 0);
    w = 0x1234;
    EXPECT_EQ(mbtowc_(&w, "\x82\xA0", 1), -1);  // the lead byte alone
    EXPECT_EQ(mbtowc_(&w, "\x82", 2), -1);      // cut by the NUL
    EXPECT_EQ(w, 0x1234) << "nothing stored on failure";
    EXPECT_EQ(mbtowc_(nullptr, "\x82\xA0", 2), 2);
    EXPECT_EQ(wctomb_(nullptr, L'A'), 0);
    EXPECT_EQ(wctob_(0xFFFF), EOF);

    struct { const char *s; size_t n, result; int err; } restartable[] = {
        {"\x82\xA0", 1, part, 0}, {"\x82\xA0", 0, part, 0}, {"A", 0, part, 0},
        {"\x82", 2, bad, brt_eilseq}, {"\x82", 1, part, 0},     {"", 1, 0, 0},
    };
    for (auto &c : restartable) {
        brt_errno() = 0;
        EXPECT_EQ(mbrtowc_(&w, c.s, c.n, nullptr), c.result) << c.n;
        EXPECT_EQ(mbrlen_(c.s, c.n, nullptr), c.result) << c.n;
        EXPECT_EQ(brt_errno(), c.err) << c.n;
    }
    EXPECT_EQ(mbrtowc_(&w, nullptr, 0, nullptr), 0u);
    EXPECT_EQ(wcrtomb_(nullptr, L'A', nullptr), 0u);
    char z[2] = {'x', 'x'};
    EXPECT_EQ(wcrtomb_(z, 0, nullptr), 1u);
    EXPECT_EQ(z[0], 0);
    int state = 0;
    EXPECT_EQ(sisinit_(nullptr), 1);
    EXPECT_EQ(sisinit_(&state), 0);
}

TEST(ConvertTest, MultibyteToWideString) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    const char *text = "A\x82\xA0" "B";
    const wchar_t wide[] = {L'A', 0x3042, L'B', 0};
    EXPECT_EQ(mbstowcs_(nullptr, text, 0), 3u);
    struct { size_t n, result, stored; } cases[] = {
        {10, 3, 4}, {4, 3, 4}, {3, 3, 3}, {2, 2, 2}, {0, 0, 0},
    };
    for (auto &c : cases) {
        wchar_t buf[6];
        std::fill(buf, buf + 6, wchar_t(0x7777));
        EXPECT_EQ(mbstowcs_(buf, text, c.n), c.result) << c.n;
        EXPECT_EQ(std::memcmp(buf, wide, c.stored * sizeof(wchar_t)), 0) << c.n;
        EXPECT_EQ(buf[c.stored], 0x7777) << c.n;
    }
    wchar_t buf[6];
    EXPECT_EQ(mbstowcs_(nullptr, "A\x82", 0), bad);
    EXPECT_EQ(mbstowcs_(buf, "A\x82", 6), bad);
    EXPECT_EQ(mbstowcs_(buf, nullptr, 6), bad);
}

TEST(ConvertTest, WideToMultibyteString) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    const wchar_t wide[] = {L'A', 0x3042, L'B', 0};
    const char bytes[] = "A\x82\xA0" "B";
    EXPECT_EQ(wcstombs_(nullptr, wide, 0), 4u);
    struct { size_t n, result, stored; } cases[] = {
        {10, 4, 5}, {5, 4, 5}, {4, 4, 4}, {3, 3, 3}, {2, 1, 1}, {1, 1, 1}, {0, 0, 0},
    };
    for (auto &c : cases) {
        char buf[8];
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(wcstombs_(buf, wide, c.n), c.result) << c.n;
        EXPECT_EQ(std::memcmp(buf, bytes, c.stored), 0) << c.n;
        EXPECT_EQ(buf[c.stored], 'x') << c.n;
    }
    // A first character of two bytes into one byte of room: nothing.
    const wchar_t kana[] = {0x3042, 0};
    char one[2] = {'x', 'x'};
    EXPECT_EQ(wcstombs_(one, kana, 1), 0u);
    EXPECT_EQ(one[0], 'x');
    EXPECT_EQ(wcstombs_(one, nullptr, 1), bad);
}

TEST(ConvertTest, RestartableStrings) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    const char *text = "A\x82\xA0" "B";
    struct { size_t n, result; long left; } to_wide[] = {
        {10, 3, -1}, {4, 3, -1}, {3, 3, 4}, {2, 2, 3}, {1, 1, 1}, {0, 0, 0},
    };
    for (auto &c : to_wide) {
        const char *src = text;
        wchar_t buf[6];
        std::fill(buf, buf + 6, wchar_t(0x7777));
        EXPECT_EQ(mbsrtowcs_(buf, &src, c.n, nullptr), c.result) << c.n;
        EXPECT_EQ(src ? src - text : -1, c.left) << c.n;
        EXPECT_EQ(buf[c.result], c.left < 0 ? 0 : 0x7777) << "terminator " << c.n;
    }
    const char *src = text;
    EXPECT_EQ(mbsrtowcs_(nullptr, &src, 0, nullptr), 3u);
    EXPECT_EQ(src, text);
    const char *cut = "A\x82";
    wchar_t buf[6];
    brt_errno() = 0;
    EXPECT_EQ(mbsrtowcs_(buf, &cut, 6, nullptr), bad);
    EXPECT_EQ(brt_errno(), brt_eilseq);

    const wchar_t wide[] = {L'A', 0x3042, L'B', 0};
    struct { size_t n, result; long left; } to_bytes[] = {
        {10, 4, -1}, {5, 4, -1}, {4, 4, 3}, {3, 3, 2}, {2, 1, 1}, {0, 0, 0},
    };
    for (auto &c : to_bytes) {
        const wchar_t *wsrc = wide;
        char out[8];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(wcsrtombs_(out, &wsrc, c.n, nullptr), c.result) << c.n;
        EXPECT_EQ(wsrc ? wsrc - wide : -1, c.left) << c.n;
        EXPECT_EQ(out[c.result], c.left < 0 ? 0 : 'x') << "terminator " << c.n;
    }
    const wchar_t *wsrc = wide;
    EXPECT_EQ(wcsrtombs_(nullptr, &wsrc, 0, nullptr), 4u);
    EXPECT_EQ(wsrc, wide);
    EXPECT_EQ(wcsrtombs_(nullptr, nullptr, 0, nullptr), bad);
}

}  // namespace
