// The conversions against the system's own answers, character by
// character: every byte, every lead and trail pair and every 16-bit unit
// of code pages 437, 1252 and 932, each asked twice (the first answer is
// kept, the second comes from what was kept), and strings made of them.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <string>
#include <vector>
#include "brt_core.h"
#include "brt_nls.h"

namespace {

const size_t bad = static_cast<size_t>(-1);

// What the system gives for one multibyte character: its unit, or -1.
int system_decode(int cp, const char *text, int length, wchar_t *w) {
    return MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, text, length, w, 1) == 1 ? length : -1;
}

// What the system gives for one unit: its bytes, or an empty string for
// a unit that does not convert.
std::string system_encode(int cp, wchar_t w) {
    char out[2];
    int n = WideCharToMultiByte(cp, WC_COMPOSITECHECK, &w, 1, out, 2, nullptr, nullptr);
    return n > 0 ? std::string(out, n) : std::string();
}

bool is_lead(int cp, unsigned b) {
    CPINFO info;
    if (!GetCPInfo(cp, &info)) return false;
    for (int i = 0; i + 1 < MAX_LEADBYTES && (info.LeadByte[i] || info.LeadByte[i + 1]); i += 2)
        if (b >= info.LeadByte[i] && b <= info.LeadByte[i + 1]) return true;
    return false;
}

// Every character of the code page that has two bytes or one: the text
// of each, its byte count, and the system's unit (or -1).
struct Character {
    std::string bytes;
    int result;
    wchar_t wide;
};

std::vector<Character> every_character(int cp) {
    std::vector<Character> all;
    for (unsigned b = 1; b < 256; ++b) {
        if (!is_lead(cp, b)) {
            Character c{std::string(1, static_cast<char>(b)), -1, 0};
            c.result = system_decode(cp, c.bytes.data(), 1, &c.wide);
            all.push_back(c);
            continue;
        }
        for (unsigned t = 1; t < 256; ++t) {
            Character c{std::string{static_cast<char>(b), static_cast<char>(t)}, -1, 0};
            c.result = system_decode(cp, c.bytes.data(), 2, &c.wide);
            all.push_back(c);
        }
    }
    return all;
}

class EveryCharacter : public ::testing::TestWithParam<int> {};

TEST_P(EveryCharacter, SingleCharactersAsTheSystemConvertsThem) {
    const int cp = GetParam();
    code_page_scope scope(cp);
    ASSERT_TRUE(scope.ok);
    const std::vector<Character> all = every_character(cp);
    for (int pass = 0; pass < 2; ++pass) {
        for (const Character &c : all) {
            wchar_t w = 0x7777;
            ASSERT_EQ(mbtowc_(&w, c.bytes.c_str(), 2), c.result) << cp << " " << std::hex << (unsigned char)c.bytes[0];
            if (c.result > 0) ASSERT_EQ(w, c.wide) << cp << " " << std::hex << (unsigned char)c.bytes[0];
            // A lead byte cut off by n, or by the NUL.
            if (c.bytes.size() == 2) {
                ASSERT_EQ(mbtowc_(&w, c.bytes.c_str(), 1), -1);
                ASSERT_EQ(mbtowc_(&w, c.bytes.substr(0, 1).c_str(), 2), -1);
            }
        }
        for (unsigned u = 0; u < 0x10000; ++u) {
            wchar_t w = static_cast<wchar_t>(u);
            std::string expected = system_encode(cp, w);
            char out[3] = {'#', '#', '#'};
            int n = wctomb_(out, w);
            ASSERT_EQ(n, expected.empty() ? -1 : static_cast<int>(expected.size())) << cp << " " << std::hex << u;
            if (n > 0) ASSERT_EQ(std::string(out, n), expected) << cp << " " << std::hex << u;
            ASSERT_EQ(out[2], '#');
        }
    }
}

// Strings of every character in runs of varied length: each string
// converts as its characters do one at a time.
TEST_P(EveryCharacter, StringsAsTheirCharactersConvert) {
    const int cp = GetParam();
    code_page_scope scope(cp);
    ASSERT_TRUE(scope.ok);
    const std::vector<Character> all = every_character(cp);
    for (size_t at = 0, run = 1; at < all.size(); at += run, run = run % 97 + 1) {
        std::string text;
        std::vector<wchar_t> expected;
        bool fails = false;
        for (size_t i = at; i < at + run && i < all.size(); ++i) {
            // Plain letters between them, so that runs of ASCII meet the others.
            text += all[i].bytes + "ab";
            fails |= all[i].result < 0;
            expected.push_back(all[i].wide);
            expected.push_back(L'a');
            expected.push_back(L'b');
        }
        std::vector<wchar_t> out(expected.size() + 1, 0x7777);
        size_t r = mbstowcs_(out.data(), text.c_str(), out.size());
        if (fails) {
            ASSERT_EQ(r, bad) << at;
            ASSERT_EQ(mbstowcs_(nullptr, text.c_str(), 0), bad) << at;
            continue;
        }
        ASSERT_EQ(r, expected.size()) << at;
        ASSERT_EQ(mbstowcs_(nullptr, text.c_str(), 0), expected.size()) << at;
        expected.push_back(0);
        ASSERT_TRUE(out == expected) << cp << " at " << at;
    }
    for (unsigned start = 1; start < 0x10000; start += 61) {
        std::vector<wchar_t> text;
        std::string expected;
        bool fails = false;
        for (unsigned u = start; u < start + 61 && u < 0x10000; ++u) {
            text.push_back(static_cast<wchar_t>(u));
            text.push_back(L'x');
            std::string bytes = system_encode(cp, static_cast<wchar_t>(u));
            fails |= bytes.empty();
            expected += bytes + "x";
        }
        text.push_back(0);
        std::string out(expected.size() + 1, '#');
        size_t r = wcstombs_(&out[0], text.data(), out.size());
        if (fails) {
            ASSERT_EQ(r, bad) << start;
            continue;
        }
        ASSERT_EQ(r, expected.size()) << cp << " " << std::hex << start;
        ASSERT_EQ(out, expected + '\0') << cp << " " << std::hex << start;
        ASSERT_EQ(wcstombs_(nullptr, text.data(), 0), expected.size());
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, EveryCharacter, ::testing::Values(437, 1252, 932));

// The answers kept for one code page never answer for the next: the same
// byte and unit right after each switch.
TEST(ConvertTables, SwitchingCodePagesAsksAgain) {
    for (int cp : {1252, 932, 437, 1252}) {
        code_page_scope scope(cp);
        ASSERT_TRUE(scope.ok);
        for (unsigned b : {0xA1u, 0xE9u, 0x80u, 0x9Fu}) {
            char s[3] = {static_cast<char>(b), 0x41, 0};
            wchar_t expect = 0, w = 0;
            int length = is_lead(cp, b) ? 2 : 1;
            EXPECT_EQ(mbtowc_(&w, s, 2), system_decode(cp, s, length, &expect)) << cp << " " << b;
            EXPECT_EQ(w, expect) << cp << " " << b;
        }
        char out[2];
        std::string euro = system_encode(cp, 0x20AC);
        EXPECT_EQ(wctomb_(out, 0x20AC), static_cast<int>(euro.size())) << cp;
        EXPECT_EQ(std::string(out, euro.size()), euro) << cp;
    }
}

// Plain ASCII goes by whole words: every start alignment, every room n
// and every place of a character that is not plain ASCII give what the
// characters one at a time give.
TEST(ConvertTables, PlainTextAtEveryAlignmentAndRoom) {
    code_page_scope scope(932);
    ASSERT_TRUE(scope.ok);
    const std::string base = "The quick brown fox jumps over the lazy dog";
    for (size_t odd = 0; odd <= base.size(); odd += 5) {
        std::string text = base;
        // 0x82 0xA0 is one character of two bytes here.
        if (odd < base.size()) text.insert(odd, "\x82\xA0");
        std::vector<wchar_t> expected;
        for (size_t i = 0; i < text.size(); ++i) {
            wchar_t w;
            int n = mbtowc_(&w, &text[i], 2);
            ASSERT_GT(n, 0);
            expected.push_back(w);
            i += n - 1;
        }
        for (size_t shift = 0; shift < 4; ++shift) {
            alignas(8) char buffer[80];
            std::memcpy(buffer + shift, text.c_str(), text.size() + 1);
            const char *src = buffer + shift;
            for (size_t n = 0; n <= expected.size() + 1; ++n) {
                std::vector<wchar_t> out(expected.size() + 4, 0x7777);
                size_t stored = n < expected.size() ? n : expected.size();
                ASSERT_EQ(mbstowcs_(out.data() + 1, src, n), stored) << odd << " " << shift << " " << n;
                ASSERT_TRUE(std::equal(expected.begin(), expected.begin() + stored, out.begin() + 1));
                ASSERT_EQ(out[0], 0x7777);
                ASSERT_EQ(out[stored + 1], n > expected.size() ? 0 : 0x7777) << odd << " " << shift << " " << n;
            }
            ASSERT_EQ(mbstowcs_(nullptr, src, 0), expected.size());

            alignas(8) wchar_t wide[80];
            std::memcpy(wide + shift, expected.data(), expected.size() * sizeof(wchar_t));
            wide[shift + expected.size()] = 0;
            for (size_t n = 0; n <= text.size() + 1; ++n) {
                std::string out(text.size() + 4, '#');
                // Characters are stored only whole.
                size_t stored = n;
                if (n >= text.size()) stored = text.size();
                else if (odd < n && n == odd + 1) stored = odd;
                ASSERT_EQ(wcstombs_(&out[1], wide + shift, n), stored) << odd << " " << shift << " " << n;
                ASSERT_EQ(out.compare(1, stored, text, 0, stored), 0);
                ASSERT_EQ(out[0], '#');
                ASSERT_EQ(out[stored + 1], n > text.size() ? 0 : '#') << odd << " " << shift << " " << n;
            }
            ASSERT_EQ(wcstombs_(nullptr, wide + shift, 0), text.size());
        }
    }
}

// Text that ends at the last byte before a page without access, at every
// alignment: nothing after the terminator is read.
TEST(ConvertTables, TextEndingAtAPageBoundary) {
    char *pages = static_cast<char *>(VirtualAlloc(nullptr, 8192, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    DWORD old;
    ASSERT_TRUE(VirtualProtect(pages + 4096, 4096, PAGE_NOACCESS, &old));
    for (size_t length = 0; length < 12; ++length) {
        char *text = pages + 4096 - length - 1;
        std::memset(text, 'k', length);
        text[length] = 0;
        wchar_t out[16];
        EXPECT_EQ(mbstowcs_(nullptr, text, 0), length);
        EXPECT_EQ(mbstowcs_(out, text, 16), length);
        auto *wide = reinterpret_cast<wchar_t *>(pages + 4096) - length - 1;
        for (size_t i = 0; i < length; ++i) wide[i] = L'k';
        wide[length] = 0;
        char bytes[16];
        EXPECT_EQ(wcstombs_(nullptr, wide, 0), length);
        EXPECT_EQ(wcstombs_(bytes, wide, 16), length);
        EXPECT_EQ(std::string(bytes), std::string(length, 'k'));
        // A wide text at an odd address whose terminator ends one byte
        // before the page without access.
        char *odd = pages + 4096 - 3 - 2 * length;
        for (size_t i = 0; i <= length; ++i) {
            wchar_t unit = i < length ? L'k' : 0;
            std::memcpy(odd + 2 * i, &unit, 2);
        }
        EXPECT_EQ(wcstombs_(nullptr, reinterpret_cast<wchar_t *>(odd), 0), length);
        EXPECT_EQ(wcstombs_(bytes, reinterpret_cast<wchar_t *>(odd), 16), length);
    }
    VirtualFree(pages, 0, MEM_RELEASE);
}

}  // namespace
