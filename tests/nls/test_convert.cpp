// Multibyte and wide conversions: single characters, strings, the
// restartable forms and their errors.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <string>
#include <vector>
#include "brt_core.h"
#include "brt_nls.h"

namespace {

// Converts text between multibyte and wide form in both directions and checks results, stored
// units, source pointers and errno. Short tests compare with fixed tables. The long ones build
// their expected text through mbtowc_ or wctomb_ and then require the string functions to agree.
// Output buffers are filled with a marker first, so a missing terminator or a write past the
// expected end shows up. Tests of Shift-JIS text open a code_page_scope for 932 before converting
// anything, since their bytes mean something else under another code page.
const size_t bad = static_cast<size_t>(-1);
// The restartable forms give this when n ends inside a character. It is not an error: "\x82\xA0"
// with n = 1 gives it and errno stays 0.
const size_t part = static_cast<size_t>(-2);
const int brt_eilseq = 40;  // the library's number, not the test compiler's

// Shift-JIS characters and their wide forms.
struct Pair {
    // One or two bytes and a NUL, so strlen gives the length the conversions must report.
    const char *bytes;
    wchar_t wide;
};
// Some trail bytes, such as 0x40 and 0x60, are also ASCII codes, and 0xB1 is a one-byte character
// above 0x7F. Code that judges a byte without regard to the one before it fails here.
const Pair shift_jis[] = {
    {"A", L'A'},        {"\x82\xA0", 0x3042}, {"\x82\x60", 0xFF21}, {"\x88\x9F", 0x4E9C},
    {"\xB1", 0xFF71},   {"\x81\x40", 0x3000}, {"~", L'~'},          {"\x93\xFA", 0x65E5},
};

TEST(ConvertTest, AsciiRoundTrip) {
    // Starts at 1 because a NUL converts with the result 0, not 1.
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
        // The room of 5 is more than the string holds, so the length must come from the character
        // and not from n.
        EXPECT_EQ(mbrlen_(p.bytes, 5, nullptr), static_cast<size_t>(length));
        char back[3] = {'x', 'x', 'x'};
        EXPECT_EQ(wctomb_(back, p.wide), length) << p.bytes;
        EXPECT_EQ(std::memcmp(back, p.bytes, length), 0) << p.bytes;
        EXPECT_EQ(back[length], 'x') << "no terminator";
        std::memset(back, 'x', 3);
        EXPECT_EQ(wcrtomb_(back, p.wide, nullptr), static_cast<size_t>(length));
        EXPECT_EQ(std::memcmp(back, p.bytes, length), 0) << p.bytes;
        // Only one-byte characters have an answer here. The cast matters for 0xB1: the expected
        // value is 177, while a signed char would give -79.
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
    // Set again because the empty string above stored 0. The two failing calls that follow must
    // leave this value alone.
    w = 0x1234;
    EXPECT_EQ(mbtowc_(&w, "\x82\xA0", 1), -1);  // the lead byte alone
    EXPECT_EQ(mbtowc_(&w, "\x82", 2), -1);      // cut by the NUL
    EXPECT_EQ(w, 0x1234) << "nothing stored on failure";
    EXPECT_EQ(mbtowc_(nullptr, "\x82\xA0", 2), 2);
    EXPECT_EQ(wctomb_(nullptr, L'A'), 0);
    EXPECT_EQ(wctob_(0xFFFF), EOF);

    // What decides is why the character is incomplete. "\x82" with n = 1 runs out of room and may
    // be continued, so it gives part; with n = 2 the NUL is taken as the trail byte, which is an
    // error and sets errno.
    struct { const char *s; size_t n, result; int err; } restartable[] = {
        {"\x82\xA0", 1, part, 0}, {"\x82\xA0", 0, part, 0}, {"A", 0, part, 0},
        {"\x82", 2, bad, brt_eilseq}, {"\x82", 1, part, 0},     {"", 1, 0, 0},
    };
    for (auto &c : restartable) {
        // Cleared for each row, since the row that fails leaves 40 behind and the next one expects
        // 0.
        brt_errno() = 0;
        EXPECT_EQ(mbrtowc_(&w, c.s, c.n, nullptr), c.result) << c.n;
        EXPECT_EQ(mbrlen_(c.s, c.n, nullptr), c.result) << c.n;
        EXPECT_EQ(brt_errno(), c.err) << c.n;
    }
    EXPECT_EQ(mbrtowc_(&w, nullptr, 0, nullptr), 0u);
    EXPECT_EQ(wcrtomb_(nullptr, L'A', nullptr), 0u);
    char z[2] = {'x', 'x'};
    // The zero character counts as one stored byte here, unlike the string functions, which leave
    // the terminator out of their result.
    EXPECT_EQ(wcrtomb_(z, 0, nullptr), 1u);
    EXPECT_EQ(z[0], 0);
    int state = 0;
    EXPECT_EQ(sisinit_(nullptr), 1);
    EXPECT_EQ(sisinit_(&state), 0);
}

TEST(ConvertTest, MultibyteToWideString) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    // The literal is split before B because B is a hex digit and would otherwise be read as part
    // of the escape.
    const char *text = "A\x82\xA0" "B";
    const wchar_t wide[] = {L'A', 0x3042, L'B', 0};
    EXPECT_EQ(mbstowcs_(nullptr, text, 0), 3u);
    // Here n counts wide characters, and stored includes the terminator while result does not.
    // With n = 4 the three characters and the zero fit; with n = 3 the characters fill the room
    // and no zero is written.
    struct { size_t n, result, stored; } cases[] = {
        {10, 3, 4}, {4, 3, 4}, {3, 3, 3}, {2, 2, 2}, {0, 0, 0},
    };
    for (auto &c : cases) {
        wchar_t buf[6];
        // Six units are enough even for n = 10, because conversion stops after the terminator, the
        // fourth unit.
        std::fill(buf, buf + 6, wchar_t(0x7777));
        EXPECT_EQ(mbstowcs_(buf, text, c.n), c.result) << c.n;
        EXPECT_EQ(std::memcmp(buf, wide, c.stored * sizeof(wchar_t)), 0) << c.n;
        EXPECT_EQ(buf[c.stored], 0x7777) << c.n;
    }
    wchar_t buf[6];
    // A lead byte followed by the NUL fails even when only counting, so a caller that measures
    // first learns of the error there.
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
    // Here n counts bytes and a character is stored whole or not at all. With n = 2, A takes one
    // byte and the next character needs two, so the result is 1 and the second byte keeps its
    // marker.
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
    // The field left is the byte offset at which the source pointer stops, and -1 means it became
    // null because the terminator was converted. With n = 2 it stops at 3, after one byte and two.
    // With n = 3 it stops at 4, on the terminator itself.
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
    // Counting leaves the source pointer where it was, so the same pointer can be used for the
    // real conversion afterwards.
    EXPECT_EQ(mbsrtowcs_(nullptr, &src, 0, nullptr), 3u);
    EXPECT_EQ(src, text);
    const char *cut = "A\x82";
    wchar_t buf[6];
    brt_errno() = 0;
    EXPECT_EQ(mbsrtowcs_(buf, &cut, 6, nullptr), bad);
    EXPECT_EQ(brt_errno(), brt_eilseq);

    const wchar_t wide[] = {L'A', 0x3042, L'B', 0};
    // The offset is in wide characters this time. With n = 2 only A is stored and the pointer
    // stays at 1, on the character that did not fit, so a further call can resume there.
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

// Strings longer than the library converts in one go, against the
// one-character conversions, for room that ends at every kind of place.
struct LongText {
    std::string bytes;         // Shift-JIS
    std::vector<wchar_t> wide; // the same text, one wide character each
    // Strictly increasing, one entry for each entry of wide. The text starts with 1, 2, 4, 5, 7, 9
    // and the last entry equals bytes.size().
    std::vector<size_t> ends;  // byte offset after each character
};

// Needs code page 932 in force already, because the wide characters come from mbtowc_. It uses
// EXPECT and not ASSERT because a fatal assertion cannot return from a function that has a result.
LongText long_text() {
    const char *pieces[] = {"a", "\x82\xA0", "Z", "\xB1", "\x88\x9F", " ", "\x82\x60", "~"};
    LongText t;
    for (int i = 0; i < 150; ++i) {
        // The index goes back by one each step and stays put at every fifth, as at i = 4 and 5,
        // which both pick entry 4. Ten characters take 14 bytes, so the 150 make 210.
        const char *piece = pieces[(i * 7 + i / 5) % 8];
        t.bytes += piece;
        wchar_t w = 0;
        EXPECT_EQ(mbtowc_(&w, piece, 2), static_cast<int>(std::strlen(piece)));
        t.wide.push_back(w);
        t.ends.push_back(t.bytes.size());
    }
    return t;
}

TEST(ConvertTest, LongStringsMatchOneCharacterConversions) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    LongText t = long_text();
    const size_t chars = t.wide.size(), bytes = t.bytes.size();
    // The vector has no terminator of its own, and the wide functions need one to find the end.
    std::vector<wchar_t> wide_z(t.wide);
    wide_z.push_back(0);
    EXPECT_EQ(mbstowcs_(nullptr, t.bytes.c_str(), 0), chars);
    EXPECT_EQ(wcstombs_(nullptr, wide_z.data(), 0), bytes);
    // The values crowd around 64, 128 and the text's 150 characters. Only 151 and 200 leave room
    // for the terminator.
    for (size_t n : {1, 63, 64, 65, 100, 128, 129, 149, 150, 151, 200}) {
        std::vector<wchar_t> w(chars + 8, 0x7777);
        size_t stored = n < chars ? n : chars;
        EXPECT_EQ(mbstowcs_(w.data(), t.bytes.c_str(), n), stored) << n;
        EXPECT_TRUE(std::equal(t.wide.begin(), t.wide.begin() + stored, w.begin())) << n;
        EXPECT_EQ(w[stored], n > chars ? 0 : 0x7777) << n;
        const char *src = t.bytes.c_str();
        std::fill(w.begin(), w.end(), wchar_t(0x7777));
        EXPECT_EQ(mbsrtowcs_(w.data(), &src, n, nullptr), stored) << n;
        EXPECT_TRUE(std::equal(t.wide.begin(), t.wide.begin() + stored, w.begin())) << n;
        // The all-ones value stands for a null source pointer. Every n in the list is at least 1,
        // so stored - 1 does not wrap.
        EXPECT_EQ(src ? static_cast<size_t>(src - t.bytes.c_str()) : ~size_t{0},
                  n > chars ? ~size_t{0} : t.ends[stored - 1])
            << n;
    }
    for (size_t n : std::vector<size_t>{1, 2, 100, 101, 127, 128, 129, 130, 200, 201, bytes - 1, bytes, bytes + 1}) {
        // Works out by hand how many characters fit. For n = 100, 72 characters end exactly at
        // byte 100. For n = 101 the next one would end at 102, so whole stays 72 and used stays
        // 100.
        size_t whole = 0;  // characters whose bytes fit
        while (whole < chars && t.ends[whole] <= n) ++whole;
        size_t used = whole ? t.ends[whole - 1] : 0;
        std::string out(bytes + 8, 'x');
        EXPECT_EQ(wcstombs_(&out[0], wide_z.data(), n), used) << n;
        EXPECT_EQ(out.compare(0, used, t.bytes, 0, used), 0) << n;
        EXPECT_EQ(out[used], n > bytes ? 0 : 'x') << n;
        const wchar_t *src = wide_z.data();
        out.assign(bytes + 8, 'x');
        EXPECT_EQ(wcsrtombs_(&out[0], &src, n, nullptr), used) << n;
        EXPECT_EQ(out.compare(0, used, t.bytes, 0, used), 0) << n;
        EXPECT_EQ(src ? static_cast<size_t>(src - wide_z.data()) : ~size_t{0}, n > bytes ? ~size_t{0} : whole) << n;
    }
}

TEST(ConvertTest, InvalidCharacterInALongString) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    LongText t = long_text();
    // A character of an empty row of the code page, 100 characters in.
    std::string text = t.bytes.substr(0, t.ends[99]) + "\x85\x40" + t.bytes.substr(t.ends[99]);
    // The test needs a pair the system rejects, so it is skipped where this one converts.
    if (mbtowc_(nullptr, "\x85\x40", 2) != -1) GTEST_SKIP() << "0x8540 converts here";
    std::vector<wchar_t> w(200);
    EXPECT_EQ(mbstowcs_(w.data(), text.c_str(), 200), bad);
    EXPECT_EQ(mbstowcs_(nullptr, text.c_str(), 0), bad);
    const char *src = text.c_str();
    brt_errno() = 0;
    EXPECT_EQ(mbsrtowcs_(w.data(), &src, 200, nullptr), bad);
    EXPECT_EQ(brt_errno(), brt_eilseq);
    // A limit of 100 characters is reached just before the bad pair, which must not be looked at
    // ahead of time.
    EXPECT_EQ(mbstowcs_(w.data(), text.c_str(), 100), 100u) << "the characters before it convert";
}

TEST(ConvertTest, UnmappedCharactersInLongStrings) {
    // Characters the single-byte code page lacks, or has a near match
    // for, as wctomb converts them one by one.
    const wchar_t pieces[] = {L'a', 0x00E9, 0x0100, 0x20AC, 0x2603, 0x4E00, 0xFF21, 0x00FF, L'~', 0x2122};
    std::vector<wchar_t> text;
    std::string expected;
    for (int i = 0; i < 150; ++i) {
        wchar_t w = pieces[(i * 3 + i / 7) % 10];
        text.push_back(w);
        char b[3] = {0, 0, 0};
        int n = wctomb_(b, w);
        ASSERT_GT(n, 0) << std::hex << w;
        expected.append(b, n);
    }
    text.push_back(0);
    // Exactly one byte more than the text, so the terminator must fit. The comparison below
    // includes it.
    std::string out(expected.size() + 1, 'x');
    EXPECT_EQ(wcstombs_(&out[0], text.data(), out.size()), expected.size());
    EXPECT_EQ(out, expected + '\0');
    EXPECT_EQ(wcstombs_(nullptr, text.data(), 0), expected.size());
}

TEST(ConvertTest, CombiningMarksConvertOneByOne) {
    // Each character on its own, as wctomb converts it: no composition
    // with the character before.
    const wchar_t text[] = {L'a', L'e', 0x0301, L'b', 0x3042, 0x3099, L'c', 0};
    std::string expected;
    for (const wchar_t *p = text; *p; ++p) {
        char b[3] = {0, 0, 0};
        int n = wctomb_(b, *p);
        ASSERT_GT(n, 0);
        expected.append(b, n);
    }
    char out[32];
    EXPECT_EQ(wcstombs_(out, text, sizeof out), expected.size());
    EXPECT_EQ(std::string(out), expected);
}

}  // namespace

namespace {

// A wide text without a terminator that ends flush against a page
// without access: storing n bytes reads no more than n characters.
TEST(ConvertTest, WideSourceIsReadNoFurtherThanN) {
    char *pages = static_cast<char *>(VirtualAlloc(nullptr, 8192, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    DWORD old;
    ASSERT_TRUE(VirtualProtect(pages + 4096, 4096, PAGE_NOACCESS, &old));
    // Six bytes before the boundary, so reading a fourth character would fault instead of going
    // unnoticed.
    auto *src = reinterpret_cast<wchar_t *>(pages + 4096 - 3 * sizeof(wchar_t));
    src[0] = L'a', src[1] = L'b', src[2] = L'c';
    char out[8];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(wcstombs_(out, src, 3), 3u);
    EXPECT_EQ(std::string(out, 4), "abc#");
    const wchar_t *slot = src;
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(wcsrtombs_(out, &slot, 3, nullptr), 3u);
    // The pointer may stand on the first unit without access, as long as nothing reads it.
    EXPECT_EQ(slot, src + 3);
    VirtualFree(pages, 0, MEM_RELEASE);
}

// Whatever the system makes of a code page, a string converts as its
// characters do one at a time, whatever the room.
TEST(ConvertTest, StringsAgreeWithSingleCharactersInEveryCodePage) {
    for (int cp : {0, 932, 949, 65001, 1252, 437}) {
        code_page_scope scope(cp);
        if (!scope.ok) continue;
        char one[2];
        // Some code pages may refuse even a plain letter one at a time; the string functions must
        // then fail too.
        bool convertible = wctomb_(one, L'a') == 1;
        for (size_t n : {size_t{2}, size_t{10}}) {
            char out[16];
            // With n = 2 two letters fill the room, and with n = 10 the three letters fit along
            // with the terminator.
            size_t expect = convertible ? (n < 3 ? 2 : 3) : bad;
            EXPECT_EQ(wcstombs_(out, L"abc", n), expect) << cp << " n=" << n;
        }
        EXPECT_EQ(wcstombs_(nullptr, L"abc", 0), convertible ? 3 : bad) << cp;
    }
}

}  // namespace
