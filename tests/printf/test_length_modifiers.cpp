// The C99 and 64-bit length modifiers through every kind of front-end
// (string, bounded, stream, and the wide forms), 64-bit arguments among
// others as a compiler passes them, the %n stores of every width, and
// widths and precisions too large for an int.
#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include <string>
#include "brt_printf.h"
#include "scratch_files.h"
#include "length_cases.h"

namespace {

std::wstring widen(const char *s) {
    std::wstring w;
    for (; *s; ++s) w += static_cast<wchar_t>(static_cast<unsigned char>(*s));
    return w;
}

std::string file_text(BFILE *fp, const scratch_file &f) {
    fclose_(fp);
    return file_bytes(f.path);
}

#define SLOTS(c) c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5], c.a[6], c.a[7]

TEST(LengthModifiers, NarrowFrontEnds) {
    for (const length_case &c : length_cases) {
        const int len = static_cast<int>(strlen(c.expect));
        char buf[256];
        memset(buf, '#', sizeof buf);
        EXPECT_EQ(sprintf_(buf, c.fmt, SLOTS(c)), len) << c.fmt;
        EXPECT_EQ(std::string(buf), c.expect) << "sprintf " << c.fmt;

        memset(buf, '#', sizeof buf);
        EXPECT_EQ(_bprintf_(buf, sizeof buf, c.fmt, SLOTS(c)), len) << c.fmt;
        EXPECT_EQ(std::string(buf), c.expect) << "_bprintf " << c.fmt;
        // Cut short, the same text up to the limit.
        memset(buf, '#', sizeof buf);
        int cut = _bprintf_(buf, 9, c.fmt, SLOTS(c));
        EXPECT_EQ(cut, len < 8 ? len : 8) << c.fmt;
        EXPECT_EQ(std::string(buf), std::string(c.expect).substr(0, 8)) << "_bprintf cut " << c.fmt;

        scratch_file f("len_stream");
        BFILE *fp = fopen_(f.c_str(), "wb");
        ASSERT_NE(fp, nullptr);
        EXPECT_EQ(fprintf_(fp, c.fmt, SLOTS(c)), len) << c.fmt;
        EXPECT_EQ(file_text(fp, f), c.expect) << "fprintf " << c.fmt;
    }
}

TEST(LengthModifiers, WideFrontEnds) {
    for (const length_case &c : length_cases) {
        const int len = static_cast<int>(strlen(c.expect));
        std::wstring fmt = widen(c.fmt);
        wchar_t buf[256];
        EXPECT_EQ(swprintf_(buf, 256, fmt.c_str(), SLOTS(c)), len) << c.fmt;
        EXPECT_EQ(std::wstring(buf), widen(c.expect)) << "swprintf " << c.fmt;
        EXPECT_EQ(_bwprintf_(buf, 5, fmt.c_str(), SLOTS(c)), len < 4 ? len : 4) << c.fmt;
        EXPECT_EQ(std::wstring(buf), widen(c.expect).substr(0, 4)) << "_bwprintf " << c.fmt;

        scratch_file f("len_wstream");
        BFILE *fp = fopen_(f.c_str(), "wb");
        ASSERT_NE(fp, nullptr);
        EXPECT_EQ(fwprintf_(fp, fmt.c_str(), SLOTS(c)), len) << c.fmt;
        std::string units;
        for (const char *p = c.expect; *p; ++p) units += std::string{*p, '\0'};
        EXPECT_EQ(file_text(fp, f), units) << "fwprintf " << c.fmt;
    }
}

// Arguments as the compiler passes them: a string and an int after a
// 64-bit value are read from their own places (before, %lld read 4 bytes
// and everything after it was off by one slot).
TEST(LengthModifiers, ArgumentsAfterA64BitValue) {
    const long long big = -1234567890123456789LL;
    const unsigned long long ubig = 0x8000000000000001ULL;
    char buf[128];
    EXPECT_EQ(sprintf_(buf, "%lld %s %d %I64x %c", big, "str", 42, ubig, 'z'), 46);
    EXPECT_STREQ(buf, "-1234567890123456789 str 42 8000000000000001 z");
    EXPECT_EQ(_bprintf_(buf, sizeof buf, "%jd|%s|%hhd|%llu", big, "s", 300, ubig), 45);
    EXPECT_STREQ(buf, "-1234567890123456789|s|44|9223372036854775809");

    wchar_t wbuf[128];
    EXPECT_EQ(swprintf_(wbuf, 128, L"%lld %s %d", big, L"wide", 7), 27);
    EXPECT_EQ(std::wstring(wbuf), L"-1234567890123456789 wide 7");

    scratch_file f("len_mixed");
    BFILE *fp = fopen_(f.c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fprintf_(fp, "%llx;%s;%5d", ubig, "after", -3), 28);
    EXPECT_EQ(file_text(fp, f), "8000000000000001;after;   -3");
}

// %n stores as many bytes as its modifier names and no more.
TEST(LengthModifiers, CountStoresOfEveryWidth) {
    struct {
        const char *fmt;
        int bytes;
    } cases[] = {{"abc%hhn", 1}, {"abc%hn", 2}, {"abc%n", 4}, {"abc%ln", 4}, {"abc%zn", 4},
                 {"abc%tn", 4}, {"abc%I32n", 4}, {"abc%lln", 8}, {"abc%jn", 8}, {"abc%I64n", 8}};
    for (auto &c : cases) {
        unsigned char target[12];
        memset(target, 0xAA, sizeof target);
        char buf[16];
        EXPECT_EQ(sprintf_(buf, c.fmt, target), 3) << c.fmt;
        unsigned char expect[12];
        memset(expect, 0xAA, sizeof expect);
        memset(expect, 0, c.bytes);
        expect[0] = 3;
        EXPECT_EQ(memcmp(target, expect, sizeof target), 0) << c.fmt;

        memset(target, 0xAA, sizeof target);
        wchar_t wbuf[16];
        std::wstring wfmt = widen(c.fmt);
        EXPECT_EQ(_usprintf_(wbuf, wfmt.c_str(), target), 3) << c.fmt;
        EXPECT_EQ(memcmp(target, expect, sizeof target), 0) << "wide " << c.fmt;
    }
}

// A width or precision past INT_MAX wraps at 32 bits: 2147483648 comes
// out negative, which is no width (no precision) at all, and 4294967297
// is 1. Neither pads to the end of memory or of the buffer.
TEST(LengthModifiers, OverlongWidthsWrapAt32Bits) {
    struct {
        const char *fmt;
        const char *expect;
    } table[] = {
        {"%2147483648d|", "5|"},
        {"[%4294967297d]", "[5]"},
        {"[%4294967299d]", "[  5]"},
        {"%.2147483648d|", "5|"},
        {"%.4294967298d|", "05|"},
        {"%2147483648s|", "5|"},
        {"%-4294967296lld|", "5|"},
        {"%08589934595.2147483650d|", "005|"},  // width 3; the precision is none
    };
    for (auto &c : table) {
        const int len = static_cast<int>(strlen(c.expect));
        const bool str = strchr(c.fmt, 's') != nullptr;
        const bool quad = strstr(c.fmt, "ll") != nullptr;
        auto narrow = [&](auto call) { return str ? call("5") : quad ? call(5LL) : call(5); };
        char buf[64];
        EXPECT_EQ(narrow([&](auto v) { return sprintf_(buf, c.fmt, v); }), len) << c.fmt;
        EXPECT_STREQ(buf, c.expect) << "sprintf";
        EXPECT_EQ(narrow([&](auto v) { return _bprintf_(buf, sizeof buf, c.fmt, v); }), len) << c.fmt;
        EXPECT_STREQ(buf, c.expect) << "_bprintf";
        scratch_file f("len_wide_width");
        BFILE *fp = fopen_(f.c_str(), "wb");
        ASSERT_NE(fp, nullptr);
        EXPECT_EQ(narrow([&](auto v) { return fprintf_(fp, c.fmt, v); }), len) << c.fmt;
        EXPECT_EQ(file_text(fp, f), c.expect) << "fprintf";

        std::wstring wfmt = widen(c.fmt);
        auto wide = [&](auto call) { return str ? call(L"5") : quad ? call(5LL) : call(5); };
        wchar_t wbuf[64];
        EXPECT_EQ(wide([&](auto v) { return swprintf_(wbuf, 64, wfmt.c_str(), v); }), len) << c.fmt;
        EXPECT_EQ(std::wstring(wbuf), widen(c.expect)) << "swprintf";
        EXPECT_EQ(wide([&](auto v) { return _bwprintf_(wbuf, 64, wfmt.c_str(), v); }), len) << c.fmt;
        EXPECT_EQ(std::wstring(wbuf), widen(c.expect)) << "_bwprintf";
        fp = fopen_(f.c_str(), "wb");
        ASSERT_NE(fp, nullptr);
        EXPECT_EQ(wide([&](auto v) { return fwprintf_(fp, wfmt.c_str(), v); }), len) << c.fmt;
        std::string units;
        for (const char *p = c.expect; *p; ++p) units += std::string{*p, '\0'};
        EXPECT_EQ(file_text(fp, f), units) << "fwprintf";
    }
    // A * width whose magnitude does not fit an int is no width either.
    char buf[16];
    EXPECT_EQ(sprintf_(buf, "%*d|", INT_MIN, 5), 2);
    EXPECT_STREQ(buf, "5|");
}

}  // namespace
