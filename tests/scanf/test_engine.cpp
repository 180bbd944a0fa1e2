// The input engines through a table of cases run over each source: byte
// and wide strings, byte and wide streams (which also show what is left
// unread), and the floating conversions through an installed hook.
#include <gtest/gtest.h>
#include "scan_cases.h"
#include "brt_nls.h"
#include "scratch_files.h"

namespace {

struct scan_case {
    const char *input;
    const char *format;
    int result;
    const char *kinds;
    std::vector<std::string> values;
    const char *rest;
    bool narrow_only = false;
};

const scan_case cases[] = {
    // End of input before the first item against a matching failure.
    {"", "%d", -1, "i", {"-"}, ""},
    {"   ", "%d", -1, "i", {"-"}, ""},
    {"abc", "%d", 0, "i", {"-"}, "abc"},
    {"x", "x%d", -1, "i", {"-"}, ""},
    {"12", "%d%d", 1, "ii", {"12", "-"}, ""},
    // Widths.
    {"1234 5", "%2d%d", 2, "ii", {"12", "34"}, " 5"},
    {"-12345", "%3d", 1, "i", {"-12"}, "345"},
    {"5", "%0d", 0, "i", {"-"}, "5"},
    {"0x1", "%2x", 0, "i", {"-"}, "1"},
    // Bases, prefixes and signs.
    {"0x1A", "%i", 1, "i", {"26"}, ""},
    {"017", "%i", 1, "i", {"15"}, ""},
    {"08", "%i", 1, "i", {"0"}, "8"},
    {"0xg", "%i", 0, "i", {"-"}, "g"},
    {"0x", "%x", -1, "i", {"-"}, ""},
    {"-0x10 +7", "%i%d", 2, "ii", {"-16", "7"}, ""},
    {"- 5", "%d", 0, "i", {"-"}, " 5"},
    {"-5", "%u", 0, "i", {"-"}, "-5"},
    {"0xff -ff -0XfF", "%x%x%X", 3, "iii", {"255", "-255", "-255"}, ""},
    {"ff", "%p", 1, "i", {"255"}, ""},
    {"777 8", "%o%o", 1, "ii", {"511", "-"}, "8"},
    // No overflow check: 32-bit wrapping; h stores 16 bits only.
    {"4294967297 -2147483649", "%d%d", 2, "ii", {"1", "2147483647"}, ""},
    {"70000", "%hd", 1, "h", {"4464"}, ""},
    // Length modifiers: ll, j and I64 take 64 bits and wrap there; hh
    // stores 8 bits; z, t and I32 are the plain 32.
    {"-9223372036854775808 18446744073709551615", "%lld%llu", 2, "qQ",
     {"-9223372036854775808", "18446744073709551615"}, ""},
    {"18446744073709551617 -9223372036854775809", "%lld%lld", 2, "qq", {"1", "9223372036854775807"}, ""},
    {"4294967296 0x7fffffffffffffff 1777777777777777777777", "%jd%lli%llo", 3, "qqQ",
     {"4294967296", "9223372036854775807", "18446744073709551615"}, ""},
    {"ffffffffffffffff -0X10 12345678901", "%I64x%llX%I64u", 3, "qqq", {"-1", "-16", "12345678901"}, ""},
    {"1234567 8", "%5lld%lld", 2, "qq", {"12345", "67"}, " 8"},
    {"127 -128 255 256", "%hhd%hhd%hhu%hhx", 4, "yyyy", {"127", "-128", "-1", "86"}, ""},
    {"4294967295 -1 77 012", "%zu%td%I32x%hhi", 4, "iiiy", {"-1", "-1", "119", "10"}, ""},
    {"32767 -32768 65535 -2147483648", "%hd%hd%hu%I32d", 4, "hhhi", {"32767", "-32768", "-1", "-2147483648"}, ""},
    // After a 64-bit item, the next pointers are the next items' own.
    {"12345678901 ab 7", "%lld%s%d", 3, "qti", {"12345678901", "ab|0", "7"}, ""},
    {"abc 9", "%s%lln%hhn%d", 2, "tqyi", {"abc|0", "3", "3", "9"}, ""},
    {"12", "%d%jn", 1, "iq", {"12", "2"}, ""},
    // l makes a scan set's target wide in the narrow engine, h makes it
    // bytes in the wide one.
    {"abca,", "%l[abc]", 1, "W", {"abca|0"}, ","},
    {"abca,", "%h[abc]%*c%hhd", 1, "By", {"abca|0", "-"}, ""},
    // Suppression and %n.
    {"12 34", "%*d%d", 1, "i", {"34"}, ""},
    {"12", "%d%n", 1, "ii", {"12", "2"}, ""},
    {"5 ", "%d %n", 1, "ii", {"5", "2"}, ""},
    {"ab 7x", "%s%n%d%hn", 2, "tiih", {"ab|0", "2", "7", "4"}, "x"},
    // Whitespace and literals.
    {"  12\t\n 34", "%d %d", 2, "ii", {"12", "34"}, ""},
    {"12,34", "%d,%d", 2, "ii", {"12", "34"}, ""},
    {"12 ,34", "%d,%d", 1, "ii", {"12", "-"}, " ,34"},
    {"5%x", "%d%%%c", 2, "it", {"5", "x"}, ""},
    {"5x", "%d%%", 1, "i", {"5"}, "x"},
    {"5", "%y%d", 1, "i", {"5"}, ""},
    // Strings and characters.
    {"abc def", "%s", 1, "t", {"abc|0"}, " def"},
    {"abcdef", "%3s", 1, "t", {"abc|0"}, "def"},
    {" ab cdef", "%5c", 1, "t", {" ab c"}, "def"},
    {"ab", "%c%c", 2, "tt", {"a", "b"}, ""},
    {"", "%c", -1, "t", {"-"}, ""},
    {"ab", "%5c", 1, "t", {"ab"}, ""},
    {"abc x", "%ls%hs", 2, "WB", {"abc|0", "x|0"}, ""},
    {"ab c", "%S%C", 2, "WW", {"ab|0", " "}, "c", true},
    // Scan sets: ']' first is a member, '-' is an ordinary member.
    {"]]a]b", "%[]a]", 1, "t", {"]]a]|0"}, "b"},
    {"a-cb", "%[a-c]", 1, "t", {"a-c|0"}, "b"},
    {"ab c,5", "%[^,],%d", 2, "ti", {"ab c|0", "5"}, ""},
    {"aaa", "%2[a]", 1, "t", {"aa|0"}, "a"},
    {"b", "%[a]", 0, "t", {"-"}, "b"},
    {"ab", "%[ab", 1, "t", {"ab|0"}, ""},
    // Floating text goes through the hook; %hf is 16.16 fixed point.
    {".5 5.", "%f%f", 2, "ff", {"0.5", "5"}, ""},
    {".x", "%f", 0, "f", {"-"}, "x"},
    {".", "%f", -1, "f", {"-"}, ""},
    {"1e+x", "%f", 0, "f", {"-"}, "x"},
    {"  -12.5e+3x", "%lf", 1, "d", {"-12500"}, "x"},
    {"3.14159", "%4f", 1, "f", {"3.14"}, "159"},
    {"2.5E2 7", "%Lf%e", 2, "df", {"250", "7"}, ""},
    {"1.5 -1.5", "%hf%hf", 2, "ii", {"98304", "-98304"}, ""},
    {"2.25e1", "%hf", 1, "i", {"147456"}, "e1"},
};

std::vector<std::string> hook_texts;
void test_hook(const char *text, double *value) {
    hook_texts.push_back(text);
    *value = std::strtod(text, nullptr);
}

class ScanTable : public ::testing::Test {
protected:
    void SetUp() override {
        saved = brt::__EFG_scanf;
        brt::__EFG_scanf = test_hook;
    }
    void TearDown() override { brt::__EFG_scanf = saved; }
    brt::_EFG_scan_routine saved;
};

void check_values(const scan_case &c, const slots &s, bool wide, const char *how) {
    for (size_t i = 0; i < c.values.size(); ++i)
        EXPECT_EQ(render(s.at[i], c.kinds[i], wide), c.values[i])
            << how << " input \"" << c.input << "\" format \"" << c.format << "\" slot " << i;
}

TEST_F(ScanTable, ByteString) {
    for (const scan_case &c : cases) {
        slots s;
        int r = sscanf_(c.input, c.format, s.at[0], s.at[1], s.at[2], s.at[3]);
        EXPECT_EQ(r, c.result) << "sscanf \"" << c.input << "\" \"" << c.format << "\"";
        check_values(c, s, false, "sscanf");
    }
}

TEST_F(ScanTable, WideString) {
    for (const scan_case &c : cases) {
        if (c.narrow_only) continue;
        slots s;
        std::wstring in = widen(c.input), fmt = widen(c.format);
        int r = swscanf_(in.c_str(), fmt.c_str(), s.at[0], s.at[1], s.at[2], s.at[3]);
        EXPECT_EQ(r, c.result) << "swscanf \"" << c.input << "\" \"" << c.format << "\"";
        check_values(c, s, true, "swscanf");
    }
}

TEST_F(ScanTable, ByteStreamLeavesTheRestUnread) {
    scratch_file f("scan_table");
    for (const scan_case &c : cases) {
        put_file(f.path, c.input);
        BFILE *fp = fopen_(f.c_str(), "rb");
        ASSERT_NE(fp, nullptr);
        slots s;
        int r = fscanf_(fp, c.format, s.at[0], s.at[1], s.at[2], s.at[3]);
        EXPECT_EQ(r, c.result) << "fscanf \"" << c.input << "\" \"" << c.format << "\"";
        check_values(c, s, false, "fscanf");
        std::string rest;
        for (int ch; (ch = fgetc_(fp)) != -1;) rest += static_cast<char>(ch);
        EXPECT_EQ(rest, c.rest) << "fscanf \"" << c.input << "\" \"" << c.format << "\"";
        fclose_(fp);
    }
}

TEST_F(ScanTable, WideStreamLeavesTheRestUnread) {
    scratch_file f("scan_wtable");
    for (const scan_case &c : cases) {
        if (c.narrow_only) continue;
        std::string bytes;
        for (const char *p = c.input; *p; ++p) bytes += std::string{*p, '\0'};
        put_file(f.path, bytes);
        BFILE *fp = fopen_(f.c_str(), "rb");
        ASSERT_NE(fp, nullptr);
        slots s;
        std::wstring fmt = widen(c.format);
        int r = fwscanf_(fp, fmt.c_str(), s.at[0], s.at[1], s.at[2], s.at[3]);
        EXPECT_EQ(r, c.result) << "fwscanf \"" << c.input << "\" \"" << c.format << "\"";
        check_values(c, s, true, "fwscanf");
        std::string rest;
        for (brt::wint_t ch; (ch = fgetwc_(fp)) != 0xFFFF;) rest += static_cast<char>(ch);
        EXPECT_EQ(rest, c.rest) << "fwscanf \"" << c.input << "\" \"" << c.format << "\"";
        fclose_(fp);
    }
}

TEST_F(ScanTable, HookGetsTheCollectedText) {
    struct {
        const char *input, *format;
        std::vector<std::string> texts;
    } runs[] = {
        {"  -12.5e+3x", "%f", {"-12.5e+3"}},
        {"+.5 7.E-2", "%f%lf", {"+.5", "7.E-2"}},
        {"3.14159", "%4f", {"3.14"}},
        {"1.5", "%*f", {}},   // not assigned: no conversion asked for
        {"1.5", "%hf", {}},   // fixed point never needs the hook
    };
    for (auto &run : runs) {
        hook_texts.clear();
        slots s;
        sscanf_(run.input, run.format, s.at[0], s.at[1]);
        EXPECT_EQ(hook_texts, run.texts) << run.format;
        hook_texts.clear();
        std::wstring in = widen(run.input), fmt = widen(run.format);
        swscanf_(in.c_str(), fmt.c_str(), s.at[0], s.at[1]);
        EXPECT_EQ(hook_texts, run.texts) << "wide " << run.format;
    }
}

TEST_F(ScanTable, LongFloatTextIsCutAtTheBuffer) {
    std::string digits(100, '1');
    double v = 0;
    hook_texts.clear();
    EXPECT_EQ(sscanf_(digits.c_str(), "%lf", &v), 1);
    ASSERT_EQ(hook_texts.size(), 1u);
    EXPECT_EQ(hook_texts[0], std::string(79, '1'));
    int n = -1;
    EXPECT_EQ(sscanf_(digits.c_str(), "%*lf%n", &n), 0);
    EXPECT_EQ(n, 79);
}

TEST(Scan, FarTargetsTakeTwoSlots) {
    unsigned short ds;
    __asm__("movw %%ds, %0" : "=r"(ds));
    int v = 0;
    char text[8] = {};
    int after = 0;
    EXPECT_EQ(sscanf_("42 ab 9", "%Fd%Fs%d", &v, (unsigned)ds, text, (unsigned)ds, &after), 3);
    EXPECT_EQ(v, 42);
    EXPECT_STREQ(text, "ab");
    EXPECT_EQ(after, 9);
}

TEST(Scan, AliasesAndVaListForms) {
    int v = 0;
    EXPECT_EQ(_usscanf_(L"15", L"%x", &v), 1);
    EXPECT_EQ(v, 0x15);
    auto vs = [](const char *in, const char *fmt, ...) {
        va_list ap;
        va_start(ap, fmt);
        int r = vsscanf_(in, fmt, ap);
        va_end(ap);
        return r;
    };
    int a = 0, b = 0;
    EXPECT_EQ(vs("3 4", "%d%d", &a, &b), 2);
    EXPECT_EQ(a + b, 7);
    EXPECT_EQ(sscanf_(nullptr, "%d", &v), -1);
    EXPECT_EQ(sscanf_("1", nullptr), -1);
}

TEST(Scan, WideSetsAndConversions) {
    wchar_t out[8];
    std::memset(out, 0xAA, sizeof out);
    EXPECT_EQ(swscanf_(L"\x3b1\x3b2\x3b1\x3b3", L"%[\x3b1\x3b2]", out), 1);
    EXPECT_EQ(std::wstring(out), L"\x3b1\x3b2\x3b1");
    // A byte-target item takes a unit as the code page converts it, and a
    // unit the code page cannot convert at all ends the item.
    char bytes[8];
    char expect[4];
    for (int cp : {0, 932, 65001}) {
        code_page_scope scope(cp);
        if (!scope.ok) continue;
        int n = wctomb_(expect, L'\x3b1');
        EXPECT_EQ(swscanf_(L"\x3b1", L"%hs", bytes), n < 0 ? 0 : 1) << cp;
        if (n > 0) EXPECT_EQ(std::string(bytes), std::string(expect, n)) << cp;
    }
    EXPECT_EQ(swscanf_(L"ok", L"%hs", bytes), 1);
    EXPECT_STREQ(bytes, "ok");
}

TEST(Scan, DoubleByteCharactersIntoWideTargets) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    wchar_t out[8];
    std::memset(out, 0xAA, sizeof out);
    // A lead byte takes its trail byte; the pair is one character of the width.
    EXPECT_EQ(sscanf_("\x82\xa0\x82\xa2z", "%2ls", out), 1);
    EXPECT_EQ(std::wstring(out), L"\x3042\x3044");
    wchar_t c[2] = {0, 0x7777};
    EXPECT_EQ(sscanf_("\x82\xa2", "%lc", c), 1);
    EXPECT_EQ(c[0], L'\x3044');
    EXPECT_EQ(c[1], 0x7777);
    // And back: a wide unit becomes its two bytes in a byte target.
    char b[8] = {};
    EXPECT_EQ(swscanf_(L"\x3042", L"%hs", b), 1);
    EXPECT_STREQ(b, "\x82\xa0");
}

}  // namespace
