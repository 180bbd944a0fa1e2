// The conversions, flags, widths and precisions of both engines: one table
// runs through sprintf and, widened, through the wide engine; strings,
// characters and far arguments differ between the engines and have tables
// of their own.
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include "brt_printf.h"
#include "../chars/guard_page.h"
#include "brt_nls.h"
#include "far_space.h"

namespace {

// Checks both formatting engines against tables of format, arguments and expected text. The common
// table runs through sprintf_ and, widened character by character, through _usprintf_, and must
// give the same text and count in both. Strings, characters and far arguments have separate tests,
// because the same letter can mean bytes in one engine and wide text in the other. The remaining
// tests cover %n, code page 932, reads next to an inaccessible page and precisions close to
// INT_MAX.
struct fmt_case {
    const char *fmt;
    const char *expect;
    // Slots a case leaves out are zero. A 64-bit value takes two, low half first, and so does a
    // far pointer, offset first: {0x12345678, 0xF001F} prints as 001f:12345678, with only the low
    // 16 bits of the selector used.
    unsigned a[6];
};

// Every argument is one or two 4-byte slots, so a case passes six.
const fmt_case common_cases[] = {
    {"%d|%i|%u", "0|-7|4294967295", {0, unsigned(-7), 0xFFFFFFFF}},
    {"%d", "-2147483648", {0x80000000}},
    {"%+05d", "+0042", {42}},
    {"%-05d|", "42   |", {42}},
    {"%05.3d", "  007", {7}},
    {"% d|%+ d|% +d", " 5|+5|+5", {5, 5, 5}},
    {"%+d|% d", "-3|-3", {unsigned(-3), unsigned(-3)}},
    {"%.0d|%.0x|%5.0d|", "||     |", {0, 0, 0}},
    {"%#x|%#X|%#o|%#.5o", "0|0XFF|00|000010", {0, 255, 0, 8}},
    {"%#08x|%08X|%-#6o|", "0x0000ff|DEADBEEF|017   |", {255, 0xDEADBEEF, 15}},
    {"%o|%x|%X", "10|deadbeef|DEADBEEF", {8, 0xDEADBEEF, 0xDEADBEEF}},
    {"%hd|%hu|%hx|%ld|%wd", "-1|5|ffff|-5|6", {65535, 65536 + 5, 0xFFFFFFFF, unsigned(-5), 6}},
    {"%010d|%-+6d|", "-000000042|+3    |", {unsigned(-42), 3}},
    {"%.3d|%8.4x|%08.3d", "-007|    00ff|     042", {unsigned(-7), 255, 42}},
    {"%*d|%*d|", "   42|42   |", {5, 42, unsigned(-5), 42}},
    {"%.*d|%.*d|%0*d", "007|0|-0042", {3, 7, unsigned(-1), 0, 5, unsigned(-42)}},
    {"%p|%P|%12p", "00001234|00ABCDEF|    00000001", {0x1234, 0xABCDEF, 1}},
    {"%012p|%-10p|%+p|%.2p", "00000001|00000001  |00000002|00000003", {1, 1, 2, 3}},
    {"%Fp|%FP", "001f:12345678|00AB:0000CDEF", {0x12345678, 0xF001F, 0xCDEF, 0xAB}},
    {"%%|%5%|%-5%|%y|%5y", "%|%|%|y|y", {}},
    {"%lld|%d", "5|7", {5, 0, 7}},   // ll takes 8 bytes
    {"%llld", "ld", {}},             // a third l is the conversion letter
    {"%hld", "ld", {5}},
    {"%c|%3c|%-3c|%03c", "A|  B|C  |D", {'A', 'B', 'C', 'D'}},
    {"%c", "\xE9", {0xE9}},
    {"%hf|%hf|%hF", "1.5000|-1.5000|0.2500", {0x18000, unsigned(-0x18000), 0x4000}},
    {"%.1hf|%.0hf|%.2hf|%.0hf", "10.0|1|100.00|0", {0x9FFFF, 0x8000, 0x63FFFF, 0x7FFF}},
    {"%8.2hf|%08.2hf|%08hf|%-8.1hf|", "    1.50|    1.50|1.5000|1.5     |", {0x18000, 0x18000, 0x18000, 0x18000}},
    {"%+hf|% #hf", "1.0000|1.0000", {0x10000, 0x10000}},
    {"%.20hf", "0.50000000000000000000", {0x8000}},
    {"%.3hf|%.1hf", "32767.999|-0.5", {0x7FFFFFBF, unsigned(-0x8000)}},
    {"abc%", "abc", {}},
    {"abc%-5", "abc", {}},
    {"x%.", "x", {}},
    {"x%l", "x", {}},
    {"x%3$d", "x$d", {3}},
    {"tail%d.", "tail9.", {9}},
};

std::wstring widen(const char *s) {
    std::wstring w;
    // Going through unsigned char keeps bytes above 0x7F positive: 0xE9 becomes 0x00E9 instead of
    // 0xFFE9.
    for (; *s; ++s) w += static_cast<wchar_t>(static_cast<unsigned char>(*s));
    return w;
}

TEST(FormatTest, NarrowEngine) {
    for (const fmt_case &c : common_cases) {
        char buf[128];
        memset(buf, '#', sizeof buf);
        // All six slots are passed whatever the format uses, as surplus variadic arguments are
        // ignored. In the %hf cases a slot is a number with 16 fraction bits: 0x18000 / 65536 is
        // 1.5, and 0x9FFFF, just below 10, rounds to 10.0 at one digit.
        int n = sprintf_(buf, c.fmt, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5]);
        EXPECT_EQ(std::string(buf), c.expect) << c.fmt;
        // The count is checked apart from the text, since a wrong result could come with the right
        // characters.
        EXPECT_EQ(n, static_cast<int>(strlen(c.expect))) << c.fmt;
    }
}

TEST(FormatTest, WideEngine) {
    for (const fmt_case &c : common_cases) {
        wchar_t buf[128];
        // The widened format has to stay in a named string while the call uses its c_str().
        std::wstring f = widen(c.fmt);
        int n = _usprintf_(buf, f.c_str(), c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5]);
        EXPECT_EQ(std::wstring(buf), widen(c.expect)) << c.fmt;
        EXPECT_EQ(n, static_cast<int>(strlen(c.expect))) << c.fmt;
    }
}

TEST(FormatTest, NarrowStringsAndCharacters) {
    struct str_case {
        const char *fmt;
        // An untyped pointer, as the format decides whether it leads to bytes or to wide
        // characters. A null one prints as an empty string, still padded to the width.
        const void *arg;
        const char *expect;
    } cases[] = {
        {"%s|", "abc", "abc|"},
        {"%5s|", "ab", "   ab|"},
        {"%-5s|", "ab", "ab   |"},
        {"%05s|", "ab", "ab|"},
        {"%.1s|", "ab", "a|"},
        {"%.5s|", "ab", "ab|"},
        {"%s|", nullptr, "|"},
        {"%3s|", nullptr, "   |"},
        {"%ls|", L"wide", "wide|"},
        {"%S|", L"wide", "wide|"},
        {"%.2ls|", L"wide", "wi|"},
        {"%6.3S|", L"wide", "   wid|"},
        {"%hS|", "bytes", "bytes|"},
        {"%ws|", L"w", "w|"},
        {"%S|", nullptr, "|"},
    };
    // In the narrow engine %s means bytes, and %S, %ls and %ws mean wide text, while the h in %hS
    // turns it back to bytes. The 0 flag does not apply to strings: "%05s" is padded with spaces.
    for (const str_case &c : cases) {
        char buf[64];
        int n = sprintf_(buf, c.fmt, c.arg);
        EXPECT_EQ(std::string(buf), c.expect) << c.fmt;
        EXPECT_EQ(n, static_cast<int>(strlen(c.expect))) << c.fmt;
    }
    char buf[32];
    EXPECT_EQ(sprintf_(buf, "%C|%lc|%3C|%c", L'Z', L'Q', L'x', 0x141), 9);
    EXPECT_EQ(std::string(buf), "Z|Q|  x|A") << "%c takes the low byte";
}

TEST(FormatTest, WideStringsAndCharacters) {
    struct str_case {
        const wchar_t *fmt;
        // For %hc too this is a pointer, to the bytes of one character, and not a character value.
        const void *arg;
        const wchar_t *expect;
    } cases[] = {
        {L"%s|", L"abc", L"abc|"},
        {L"%S|", L"abc", L"abc|"},
        {L"%ls|", L"abc", L"abc|"},
        {L"%5s|", L"ab", L"   ab|"},
        {L"%-5s|", L"ab", L"ab   |"},
        {L"%.1s|", L"ab", L"a|"},
        {L"%hs|", "bytes", L"bytes|"},
        {L"%.3hS|", "bytes", L"byt|"},
        {L"%7.2hs|", "bytes", L"     by|"},
        {L"%s|", nullptr, L"|"},
        {L"%hs|", nullptr, L"|"},
        {L"%hc|", "A", L"A|"},
        {L"%C|", nullptr, L"C|"},  // no C conversion here: printed as itself
    };
    // In the wide engine %s and %S both mean wide text, and h selects bytes.
    for (const str_case &c : cases) {
        wchar_t buf[64];
        int n = _usprintf_(buf, c.fmt, c.arg);
        EXPECT_EQ(std::wstring(buf), c.expect) << c.expect;
        EXPECT_EQ(n, static_cast<int>(wcslen(c.expect))) << c.expect;
    }
    wchar_t buf[16];
    // Only the low 16 bits of 0x1263A are kept, which gives 0x263A.
    EXPECT_EQ(_usprintf_(buf, L"%c%3c", 0x1263A, L'b'), 4);
    EXPECT_EQ(std::wstring(buf), std::wstring(L"\x263A  b"));
}

TEST(FormatTest, CountStores) {
    int n32 = -1;
    // All bits above the low 16 must keep this pattern, so a store of 32 bits through %hn would be
    // seen.
    unsigned n16 = 0xAAAAAAAA;
    char buf[32];
    // %n comes after "ab" and stores 2; %hn comes after five more characters and stores 7; the bar
    // makes 8.
    EXPECT_EQ(sprintf_(buf, "ab%n%5d%hn|", &n32, 1, &n16), 8);
    EXPECT_EQ(std::string(buf), "ab    1|");
    EXPECT_EQ(n32, 2);
    EXPECT_EQ(n16, 0xAAAA0007u) << "a 16-bit store leaves the upper half";
    int nl = -1;
    EXPECT_EQ(sprintf_(buf, "%10n%ln.", &n32, &nl), 1) << "the width of %n is ignored";
    EXPECT_EQ(n32, 0);
    EXPECT_EQ(nl, 0);
    EXPECT_EQ(sprintf_(buf, "x%n", nullptr), 1) << "a null target is left alone";

    wchar_t wbuf[16];
    // The wide engine counts characters, not bytes, so three wide characters store 3.
    EXPECT_EQ(_usprintf_(wbuf, L"abc%n", &n32), 3);
    EXPECT_EQ(n32, 3);
}

// Far strings and %Fn through the data selector and through a selector of
// our own that maps the same bytes at offset 0.
TEST(FormatTest, FarArguments) {
    static char mem[64];
    unsigned short ds = far_test::data_selector();
    unsigned short own = far_test::make_selector(mem, sizeof mem);
    strcpy(mem, "far");
    const wchar_t wide[] = L"wfar";
    memcpy(mem + 8, wide, sizeof wide);
    // Both entries reach the same bytes: the data selector needs the address of mem as its offset,
    // while our own selector starts at mem and needs 0.
    struct { unsigned short sel; unsigned base; } spaces[] = {{ds, unsigned(reinterpret_cast<uintptr_t>(mem))}, {own, 0}};
    // This failure is not fatal, so the data selector is still tried; the zero selector is skipped
    // in the loop.
    if (!own) ADD_FAILURE() << "no selector of our own: only the data selector is tried";
    for (auto sp : spaces) {
        if (!sp.sel) continue;
        char buf[64];
        // Each far argument is passed as offset, then selector. The last two, 0 with selector 0
        // and 0 with the data selector, must both print as empty strings.
        int n = sprintf_(buf, "%Fs|%.2Fs|%5Fs|%FS|%.3FS|%Fs|%Fs|", sp.base, sp.sel, sp.base, sp.sel,
                         sp.base, sp.sel, sp.base + 8, sp.sel, sp.base + 8, sp.sel, 0, 0, 0, ds);
        EXPECT_EQ(std::string(buf, n), "far|fa|  far|wfar|wfa|||") << sp.sel;
        wchar_t wbuf[64];
        // Here %Fs reads wide text as well, so all three arguments point at the wide copy at
        // offset 8.
        n = _usprintf_(wbuf, L"%Fs|%.1Fs|%5FS|", sp.base + 8, sp.sel, sp.base + 8, sp.sel, sp.base + 8, sp.sel);
        EXPECT_EQ(std::wstring(wbuf, n), L"wfar|w| wfar|") << sp.sel;
        memset(mem + 32, 0x55, 4);  // each pass stores afresh
        n = sprintf_(buf, "abcd%Fn", sp.base + 32, sp.sel);
        unsigned stored;
        // The stored count is read back through the near address of the same bytes.
        memcpy(&stored, mem + 32, 4);
        EXPECT_EQ(stored, 4u) << sp.sel;
    }
}

// Code page 932: double-byte characters are kept whole or not at all (and
// byte strings are measured in bytes, padding included).
TEST(FormatTest, DoubleByteCharacters) {
    code_page_scope cp{932};
    ASSERT_TRUE(cp.ok);
    char buf[32];
    // A precision counts bytes of output here. The character takes two, so "%.1ls" prints nothing,
    // and "%.3ls" has room for it and the a but not for the second one.
    int n = sprintf_(buf, "%lc|%C|%.1ls|%.3ls|", 0x3042, 0x3042, L"\x3042", L"\x3042" L"a\x3042");
    EXPECT_EQ(std::string(buf, n), "\x82\xA0|\x82\xA0||\x82\xA0" "a|");
    wchar_t wbuf[32];
    // Width and precision count source bytes: "%3.2hs" takes the two bytes of one character and
    // adds 3 - 2 = 1 space, although one wide character is printed. The lone lead byte after the a
    // is dropped.
    n = _usprintf_(wbuf, L"%hs|%.1hs|%3.2hs|%hs|%hc|", "\x82\xA0" "b", "\x82\xA0", "\x82\xA0" "b", "a\x82",
                   "\x82\xA0");
    EXPECT_EQ(std::wstring(wbuf, n), L"\x3042" L"b|| \x3042|a|\x3042|");
}

// With a precision, a string needs no terminator within it: text flush
// against an inaccessible page is read no further.
TEST(FormatTest, PrecisionBoundsTheRead) {
    guard_page g;
    ASSERT_TRUE(g.ok());
    char buf[32];
    wchar_t wbuf[32];
    // Three bytes with no terminator, so reading a fourth would fault instead of giving a wrong
    // text.
    const char *bytes = g.place("abc", 3);
    EXPECT_EQ(sprintf_(buf, "%.3s|%5.3hS|", bytes, bytes), 10);
    EXPECT_EQ(std::string(buf), "abc|  abc|");
    EXPECT_EQ(_usprintf_(wbuf, L"%.3hs|", bytes), 4);
    EXPECT_EQ(std::wstring(wbuf), L"abc|");
    const wchar_t *units = g.place(L"xyz", 3);
    EXPECT_EQ(_usprintf_(wbuf, L"%.3s|", units), 4);
    EXPECT_EQ(std::wstring(wbuf), L"xyz|");
    // The narrow engine must stop in time on wide input too: the three units turn into three bytes
    // and use up the precision.
    EXPECT_EQ(sprintf_(buf, "%.3ls|", units), 4);
    EXPECT_EQ(std::string(buf), "xyz|");
}

}  // namespace

namespace {

// A precision near INT_MAX with a prefix: the runs add up past INT_MAX,
// which must not turn into padding.
TEST(FormatTest, HugePrecisionsKeepTheirPrefixAndZeros) {
    char buf[8];
    // The prefix and the digits come to 2 + 2147483647, which wraps to a negative int. Compared
    // with the width of 0, that would look like a huge need for spaces. The buffer must get the
    // prefix and the first five zeros.
    EXPECT_EQ(_bprintf_(buf, sizeof buf, "%#.2147483647x", 1), 7);
    EXPECT_STREQ(buf, "0x00000");
    // A one-character sign is enough to pass INT_MAX; the 7 places hold the plus and six zeros,
    // and the 5 is never reached.
    EXPECT_EQ(_bprintf_(buf, sizeof buf, "%+.2147483647d", 5), 7);
    EXPECT_STREQ(buf, "+000000");
}

}  // namespace
