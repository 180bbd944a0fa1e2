// The bounded string forms truncate at every size, count only what they
// store and never write past the size; the va_list forms and the aliases
// run the same engines.
#include <gtest/gtest.h>
#include <string>
#include "brt_core.h"
#include "brt_printf.h"

namespace {

// Prints one known text at sizes from 1 to past its full length and compares count, text,
// terminator and the untouched rest of the buffer. Small variadic wrappers build a va_list, so the
// va_list forms get the same arguments as the direct ones and share the same loops. The later
// tests cover %n under truncation, size 0, the forms without a size and the refusal of null
// arguments.
const char *const text_fmt = "%s-%5d|%#x%c";
// 18 characters: 6 of "abcdef", the dash, 5 for the padded 42, the bar, 4 of 0xff and the
// exclamation mark.
const char *const text_full = "abcdef-   42|0xff!";

int vb(char *buf, size_t size, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = _vbprintf_(buf, size, fmt, ap);
    va_end(ap);
    return n;
}
int vbw(wchar_t *buf, size_t size, const wchar_t *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = _vbwprintf_(buf, size, fmt, ap);
    va_end(ap);
    return n;
}
int vsw(wchar_t *buf, size_t size, const wchar_t *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = vswprintf_(buf, size, fmt, ap);
    va_end(ap);
    return n;
}

TEST(BoundedTest, NarrowTruncatesAtEverySize) {
    const int full = static_cast<int>(strlen(text_full));
    // Size 1 has room for the terminator alone, 19 is the first to hold all 18 characters, and 20
    // shows that a spare place stays unused.
    for (int size = 1; size <= full + 2; ++size) {
        for (int form = 0; form < 2; ++form) {
            char buf[64];
            memset(buf, '#', sizeof buf);
            int n = form == 0 ? _bprintf_(buf, size, text_fmt, "abcdef", 42, 255, '!')
                              : vb(buf, size, text_fmt, "abcdef", 42, 255, '!');
            // One place goes to the terminator: size 10 gives 9 characters, "abcdef-  ".
            int want = size - 1 < full ? size - 1 : full;
            // This has to be fatal, because n is used below as a length and an index.
            ASSERT_EQ(n, want) << size << " form " << form;
            EXPECT_EQ(std::string(buf, n), std::string(text_full, want)) << size;
            EXPECT_EQ(buf[n], '\0') << size;
            // Starting after the terminator rather than at size also catches stray writes inside
            // the buffer when the text is shorter than it.
            for (int i = n + 1; i < 64; ++i) ASSERT_EQ(buf[i], '#') << "written past at " << i;
        }
    }
}

TEST(BoundedTest, WideTruncatesAtEverySize) {
    const std::wstring full = L"abcdef-   42|0xff!";
    // %hs takes the same byte string as the narrow test, while %c gets a wide character.
    const wchar_t *fmt = L"%hs-%5d|%#x%c";
    for (size_t size = 1; size <= full.size() + 2; ++size) {
        for (int form = 0; form < 4; ++form) {
            wchar_t buf[64];
            wmemset(buf, L'#', 64);
            int n = form == 0   ? _bwprintf_(buf, size, fmt, "abcdef", 42, 255, L'!')
                    : form == 1 ? vbw(buf, size, fmt, "abcdef", 42, 255, L'!')
                    : form == 2 ? swprintf_(buf, size, fmt, "abcdef", 42, 255, L'!')
                                : vsw(buf, size, fmt, "abcdef", 42, 255, L'!');
            size_t want = size - 1 < full.size() ? size - 1 : full.size();
            ASSERT_EQ(n, static_cast<int>(want)) << size << " form " << form;
            EXPECT_EQ(std::wstring(buf, n), full.substr(0, want)) << size;
            EXPECT_EQ(buf[n], 0) << size;
            for (int i = n + 1; i < 64; ++i) ASSERT_EQ(buf[i], L'#') << "written past at " << i;
        }
    }
}

TEST(BoundedTest, CountsOnlyWhatIsStored) {
    char buf[8] = "#######";
    int n = -1;
    // Both the result and %n give the 3 characters stored, not the 6 of the whole string.
    EXPECT_EQ(_bprintf_(buf, 4, "%s%n", "abcdef", &n), 3);
    EXPECT_EQ(std::string(buf), "abc");
    EXPECT_EQ(n, 3);
    wchar_t wbuf[8];
    // "%5d" makes four spaces and a 1; size 3 keeps two of the spaces, so the count is 2.
    EXPECT_EQ(swprintf_(wbuf, 3, L"%5d%n", 1, &n), 2);
    EXPECT_EQ(std::wstring(wbuf), L"  ");
    EXPECT_EQ(n, 2);
}

TEST(BoundedTest, SizeZeroWritesNothing) {
    char buf[4] = "###";
    // With size 0 there is no room even for a terminator, so the old text must survive whole.
    EXPECT_EQ(_bprintf_(buf, 0, "abc"), 0);
    EXPECT_EQ(std::string(buf), "###");
    wchar_t wbuf[4] = L"###";
    EXPECT_EQ(swprintf_(wbuf, 0, L"abc"), 0);
    EXPECT_EQ(_bwprintf_(wbuf, 0, L"abc"), 0);
    EXPECT_EQ(std::wstring(wbuf), L"###");
}

// There is no size to pass here, so the caller's buffer must be large enough for the whole text.
int vs(char *buf, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = vsprintf_(buf, fmt, ap);
    va_end(ap);
    return n;
}
int uvs(wchar_t *buf, const wchar_t *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = _uvsprintf_(buf, fmt, ap);
    va_end(ap);
    return n;
}

TEST(BoundedTest, UnboundedFormsAndAliases) {
    char buf[16];
    EXPECT_EQ(vs(buf, "%d-%s", 12, "ab"), 5);
    EXPECT_EQ(std::string(buf), "12-ab");
    wchar_t wbuf[16];
    EXPECT_EQ(uvs(wbuf, L"%d-%s", 12, L"ab"), 5);
    EXPECT_EQ(std::wstring(wbuf), L"12-ab");
    // _stprintf_ works on wide text here and takes no size; 171 is 0xAB.
    EXPECT_EQ(_stprintf_(wbuf, L"%x", 171), 2);
    EXPECT_EQ(std::wstring(wbuf), L"ab");
}

// These stand outside the test because the lambdas in the table become plain function pointers and
// so cannot capture locals.
char guard_buf[8] = "###";
wchar_t guard_wbuf[8] = L"###";

TEST(BoundedTest, MissingBufferOrFormatIsRefused) {
    struct { const char *what; int (*call)(); } cases[] = {
        {"sprintf format", [] { return sprintf_(guard_buf, nullptr); }},
        {"sprintf buffer", [] { return sprintf_(nullptr, "x"); }},
        {"_bprintf format", [] { return _bprintf_(guard_buf, 8, nullptr); }},
        {"_bprintf buffer", [] { return _bprintf_(nullptr, 8, "x"); }},
        {"swprintf format", [] { return swprintf_(guard_wbuf, 8, nullptr); }},
        {"_usprintf buffer", [] { return _usprintf_(nullptr, L"x"); }},
        {"fprintf stream", [] { return fprintf_(nullptr, "x"); }},
        {"fprintf format", [] { return fprintf_(&brt::__iob[1], nullptr); }},
        {"fwprintf stream", [] { return fwprintf_(nullptr, L"x"); }},
    };
    for (auto &c : cases) {
        *__get_errno_ptr_() = 0;
        // errno is cleared before each call, so the value checked next comes from this case and
        // not from the one before.
        EXPECT_EQ(c.call(), -1) << c.what;
        EXPECT_EQ(*__get_errno_ptr_(), 9) << c.what << ": EINVAL";
    }
    // The buffers are shared by the cases, so one look at the end shows that no refused call wrote
    // to them.
    EXPECT_EQ(std::string(guard_buf), "###");
    EXPECT_EQ(std::wstring(guard_wbuf), L"###");
}

}  // namespace
