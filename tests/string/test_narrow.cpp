// The byte-string functions: the particulars of each, one table per family.
#include "brt_api.h"
#include "string_test.h"

namespace {

TEST(NarrowCompare, ResultForms) {
    // Each row gives the exact result, not just its sign, as the families differ: strcmp_ returns
    // -1 or 1, strcoll_ and _stricmp_ the difference of the unsigned bytes. For 0xFF and 0x01 that
    // is 254, where signed chars would give -2. The '_' rows fix the direction of folding: '_'
    // (0x5F) is 2 below 'a' but would be 30 above 'A'.
    struct { int (*fn)(const char *, const char *); const char *a, *b; int want; const char *what; } cases[] = {
        {strcmp_, "a", "b", -1, "strcmp gives -1"},
        {strcmp_, "b", "a", 1, "strcmp gives 1"},
        {strcmp_, "abc", "abc", 0, "equal"},
        {strcmp_, "ab", "abc", -1, "prefix"},
        {strcmp_, "\x80", "\x7f", 1, "bytes are unsigned"},
        {strcmp_, "", "", 0, "empty"},
        {strcoll_, "a", "d", 'a' - 'd', "strcoll gives the difference"},
        {strcoll_, "ab", "a", 'b', "against the terminator"},
        {strcoll_, "\xff", "\x01", 0xfe, "unsigned difference"},
        {_stricmp_, "ABC", "abd", 'c' - 'd', "folded bytes c and d"},
        {_stricmp_, "HeLLo", "hEllO", 0, "case only"},
        {_stricmp_, "\xC9", "\xE9", 0xC9 - 0xE9, "only ASCII letters fold"},
        {_stricmp_, "_", "a", '_' - 'a', "'_' lies between the cases"},
        {_stricmp_, "a", "_", 'a' - '_', "and after folding compares above"},
        {_stricmp_, "Zebra", "zebrA!", -'!', "shorter"},
        {stricmp_, "ABC", "abd", -1, "alias stricmp"},
        {strcmpi_, "ABC", "abd", -1, "alias strcmpi"},
    };
    for (auto &c : cases) EXPECT_EQ(c.fn(c.a, c.b), c.want) << c.what;
    const char *s = "same";
    // Two equal pointers are passed here, while the table compares separate literals.
    EXPECT_EQ(strcmp_(s, s), 0);
}

TEST(NarrowCompare, CountedForms) {
    // strncmp_ gives a difference where strcmp_ gives a sign: 'a' against 'c' is -2. When one
    // string ends first, its terminator counts as 0, so "ab" against "abc" gives 0 - 'c' = -99. A
    // count of 0 reads as equal whatever the strings hold.
    struct { int (*fn)(const char *, const char *, size_t); const char *a, *b; size_t n; int want; } cases[] = {
        {strncmp_, "a", "c", 1, -2},             // the difference, not -1
        {strncmp_, "abcx", "abcy", 3, 0},        // stops after n
        {strncmp_, "ab\0x", "ab\0y", 4, 0},      // stops at a common NUL
        {strncmp_, "ab", "abc", 5, -'c'},
        {strncmp_, "\xf0", "\x10", 1, 0xe0},     // unsigned
        {strncmp_, "abc", "xyz", 0, 0},
        {_strnicmp_, "ABCD", "abce", 3, 0},
        {_strnicmp_, "ABCD", "abce", 4, 'd' - 'e'},
        {_strnicmp_, "a", "B", 0, 0},            // n = 0 gives 0
        {_strnicmp_, "ab\0X", "AB\0y", 4, 0},    // stops at NUL
        {strnicmp_, "Q", "r", 1, 'q' - 'r'},
    };
    for (auto &c : cases) EXPECT_EQ(c.fn(c.a, c.b, c.n), c.want) << c.a << " / " << c.b << " n=" << c.n;
}

TEST(NarrowCopy, CountedCopiesAndTransform) {
    char buf[16];
    std::memset(buf, 'x', sizeof buf);
    // Indexes 3 to 5 receive the padding, and the 'x' at index 6 shows that writing stops at the
    // count.
    EXPECT_EQ(strncpy_(buf, "abc", 6), buf);
    EXPECT_EQ(std::memcmp(buf, "abc\0\0\0xx", 8), 0) << "padded with NUL up to n";
    std::memset(buf, 'x', sizeof buf);
    strncpy_(buf, "abcdef", 3);
    EXPECT_EQ(std::memcmp(buf, "abcx", 4), 0) << "no terminator when src is longer";

    std::strcpy(buf, "ab");
    // The count limits the characters taken from the source, not the total: two are appended and
    // the NUL comes on top, so the call writes three bytes.
    EXPECT_EQ(strncat_(buf, "cdef", 2), buf);
    EXPECT_STREQ(buf, "abcd");
    buf[5] = 'x';
    strncat_(buf, "zz", 0);
    EXPECT_STREQ(buf, "abcd") << "n = 0 still ends with a NUL";
    // The source ends before the count does. 'e' replaces the terminator at index 4, 'f' replaces
    // the 'x' at index 5, and the new NUL goes to index 6.
    strncat_(buf, "ef", 10);
    EXPECT_STREQ(buf, "abcdef");
    EXPECT_EQ(strcat_(buf, "gh"), buf);
    EXPECT_STREQ(buf, "abcdefgh");

    std::memset(buf, 'x', sizeof buf);
    // The result is the full length of the source even when it was cut, so a caller learns that a
    // buffer of result + 1 bytes is needed.
    EXPECT_EQ(strxfrm_(buf, "abc", 2), 3u);
    EXPECT_EQ(std::memcmp(buf, "abx", 3), 0) << "two bytes, no terminator";
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(strxfrm_(buf, "abc", 3), 3u);
    EXPECT_EQ(std::memcmp(buf, "abcx", 4), 0) << "n = length: the NUL does not fit, buf[3] untouched";
    EXPECT_EQ(strxfrm_(buf, "abc", 4), 3u);
    EXPECT_STREQ(buf, "abc");
    // With a count of 0 nothing is written, which is why a null buffer is allowed for measuring.
    EXPECT_EQ(strxfrm_(nullptr, "abcd", 0), 4u);
}

TEST(NarrowSearch, FindsAndTerminators) {
    const char *s = "hello, world";
    EXPECT_EQ(strchr_(s, 'o'), s + 4);
    EXPECT_EQ(strrchr_(s, 'o'), s + 8);
    EXPECT_EQ(strchr_(s, 0), s + 12);
    EXPECT_EQ(strrchr_(s, 0), s + 12);
    EXPECT_EQ(strchr_(s, 'z'), nullptr);
    EXPECT_EQ(strrchr_(s, 'z'), nullptr);
    EXPECT_EQ(strchr_(s, 'l' + 256), s + 2) << "ch is taken as a char";
    // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
    // escape.
    const char hi[] = "a\xE9" "b\xE9";
    // 0xE9 is 233, and 233 - 256 = -23: the value a signed char holding that byte has when it is
    // passed as an int.
    EXPECT_EQ(strchr_(hi, -23), hi + 1) << "negative char values";
    EXPECT_EQ(strrchr_(hi, 0xE9), hi + 3);

    // The field at is the index of the first match, or -1 for null. The repetitive rows need a
    // retry from one past the failed start: "ababc" fails in "abababc" at index 4, yet the match
    // begins at index 2, inside the part already compared.
    struct { const char *s, *sub; int at; } cases[] = {
        {"abc", "", 0},        {"", "", 0},          {"", "a", -1},
        {"abc", "c", 2},       {"abc", "abcd", -1},  {"aaaaab", "aaab", 2},
        {"abababc", "ababc", 2}, {"xyz", "xz", -1},  {"needle", "needle", 0},
        {"a\xff\xfe", "\xff\xfe", 1}, {"abcab", "ab", 0}, {"abcab", "cab", 2},
        {"abcabd", "abd", 3},  {"aab", "ab", 1},
    };
    for (auto &c : cases) {
        char *r = strstr_(c.s, c.sub);
        EXPECT_EQ(r, c.at < 0 ? nullptr : const_cast<char *>(c.s) + c.at) << c.s << " / " << c.sub;
    }
}

TEST(NarrowSets, BitMapSets) {
    // In a map with one bit per byte value, 0x01 and 0x81 both use bit 1, but of map bytes 0 and
    // 16. Code that drops the upper part of the index would take one for the other.
    struct { const char *s, *set; size_t spn, cspn; } cases[] = {
        {"abcde", "abc", 3, 0},
        {"abcde", "xyz", 0, 5},
        {"", "abc", 0, 0},
        {"abc", "", 0, 3},
        {"\x81\x01\x81x", "\x81\x01", 3, 0},
        {"\x01\x09", "\x81\x89", 0, 2},  // same bit, different map bytes
        {"\xff\xfe!", "\xfe\xff", 2, 0},
        {"  \tword", " \t", 3, 0},
        {"key=value", "=", 0, 3},
    };
    for (auto &c : cases) {
        EXPECT_EQ(strspn_(c.s, c.set), c.spn) << c.s;
        EXPECT_EQ(strcspn_(c.s, c.set), c.cspn) << c.s;
        char *brk = strpbrk_(c.s, c.set);
        size_t len = std::strlen(c.s);
        // strpbrk_ must agree with strcspn_: a span that reaches the terminator means no member
        // was found and gives null, otherwise the pointer is s plus the span.
        EXPECT_EQ(brk, c.cspn == len ? nullptr : const_cast<char *>(c.s) + c.cspn) << c.s;
        char *past = strspnp_(c.s, c.set);
        // strspnp_ stands to strspn_ in the same way and points at the first character outside the
        // set. For "key=value" and "=" that is the string's start.
        EXPECT_EQ(past, c.spn == len ? nullptr : const_cast<char *>(c.s) + c.spn) << c.s;
    }
}

TEST(NarrowInPlace, CaseReverseAndFill) {
    char s[] = "Hello, W\xC9rld [z]";
    EXPECT_EQ(_strlwr_(s), s);
    EXPECT_STREQ(s, "hello, w\xC9rld [z]");
    EXPECT_EQ(_strupr_(s), s);
    EXPECT_STREQ(s, "HELLO, W\xC9RLD [Z]");
    strlwr_(s);
    strupr_(s);
    EXPECT_STREQ(s, "HELLO, W\xC9RLD [Z]");

    // Lengths 0 to 3 and 5 cover an empty string, a middle byte that stays in place, and pairs
    // only. In the last row the split keeps 'd', a hex digit, out of the escape.
    struct { const char *in, *out; } revs[] = {{"", ""}, {"a", "a"}, {"ab", "ba"}, {"abc", "cba"}, {"abcd\xff", "\xff" "dcba"}};
    for (auto &r : revs) {
        char buf[16];
        std::strcpy(buf, r.in);
        EXPECT_EQ(_strrev_(buf), buf);
        EXPECT_STREQ(buf, r.out);
        // A second reversal, through the other name, must restore the input.
        strrev_(buf);
        EXPECT_STREQ(buf, r.in);
    }

    char t[] = "abcdef";
    // Only the low byte of the argument is stored, and 256 adds nothing to it.
    EXPECT_EQ(strset_(t, '*' + 256), t);
    EXPECT_STREQ(t, "******");
    EXPECT_EQ(strnset_(t, 'x', 3), t);
    EXPECT_STREQ(t, "xxx***");
    strnset_(t, 'y', 100);
    EXPECT_STREQ(t, "yyyyyy") << "stops at the terminator";
    strnset_(t, 'z', 0);
    EXPECT_STREQ(t, "yyyyyy");
}

TEST(NarrowDup, CopyFromTheLibraryHeap) {
    for (auto dup : {_strdup_, strdup_}) {
        char *p = dup("duplicate me");
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p, "duplicate me");
        // The 12 characters and their NUL make 13. The block may be larger, hence the lower bound.
        EXPECT_GE(_msize_(p), 13u) << "a block of the library's heap";
        free_(p);
        // An empty string still gets a block of its own to hold the terminator, so null is left to
        // mean failure.
        char *e = dup("");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(*e, 0);
        free_(e);
    }
}

}  // namespace
