// The far forms against the near forms, on far pointers through the data
// selector and through a selector of our own whose segment starts at a
// buffer (so offsets are relative to the buffer and only the selector
// makes them point there), moves between two selectors of the same
// memory, and far strings flush against a faulting page.
#include <vector>
#include "brt_core.h"
#include "brt_api.h"
#include "far_space.h"
#include "string_test.h"

namespace {

using namespace far_test;

TEST_P(FarForms, LengthsSearchesAndComparisons) {
    put(0, "hello, far world");
    put(64, "far");
    put(96, "HELLO, FAR WORLD");
    put(128, "lo, ");
    EXPECT_EQ(_fstrlen_(fm(0)), strlen_(nm(0)));
    // Offset 17 is the byte just after the terminator at 16. It must be zero, as it serves as the
    // empty string here and in the loops below.
    EXPECT_EQ(_fstrlen_(fm(17)), 0u);
    // 0 finds the terminator at 16 and 'z' finds nothing; 'd' + 256 must be cut down to a char and
    // match the 'd' at 15. The count 17 takes in the terminator, while 3 covers only "hel", so 'l'
    // is found and 'o' is not.
    for (int c : {int{'o'}, int{'l'}, 0, int{'z'}, 'd' + 256}) {
        EXPECT_EQ(fi(_fstrchr_(fm(0), c)), ni(strchr_(nm(0), c))) << c;
        EXPECT_EQ(fi(_fstrrchr_(fm(0), c)), ni(strrchr_(nm(0), c))) << c;
        EXPECT_EQ(fi(_fmemchr_(fm(0), c, 17)), ni(memchr_(nm(0), c, 17))) << c;
        EXPECT_EQ(fi(_fmemchr_(fm(0), c, 3)), ni(memchr_(nm(0), c, 3))) << c;
    }
    for (size_t sub : {64, 128, 17, 5}) EXPECT_EQ(fi(_fstrstr_(fm(0), fm(sub))), ni(strstr_(nm(0), nm(sub)))) << sub;
    for (size_t other : {0, 64, 96, 17}) {
        EXPECT_EQ(_fstrcmp_(fm(0), fm(other)), strcmp_(nm(0), nm(other))) << other;
        EXPECT_EQ(_fstricmp_(fm(0), fm(other)), _stricmp_(nm(0), nm(other))) << other;
        // A count of 40 is longer than either string: the str forms stop at a terminator, but the
        // mem forms may go on to compare the bytes behind it, which therefore have to be the same
        // on the far and near sides.
        for (size_t n : {0, 3, 7, 40}) {
            EXPECT_EQ(_fstrncmp_(fm(0), fm(other), n), strncmp_(nm(0), nm(other), n)) << other;
            EXPECT_EQ(_fstrnicmp_(fm(0), fm(other), n), _strnicmp_(nm(0), nm(other), n)) << other;
            EXPECT_EQ(_fmemcmp_(fm(0), fm(other), n), memcmp_(nm(0), nm(other), n)) << other;
            EXPECT_EQ(_fmemicmp_(fm(0), fm(other), n), _memicmp_(nm(0), nm(other), n)) << other;
        }
    }
    EXPECT_EQ(_fstrcmp_(fm(0), fm(0)), 0);
    put(200, "he");
    put(210, ", ");
    EXPECT_EQ(_fstrspn_(fm(0), fm(200)), strspn_(nm(0), nm(200)));
    EXPECT_EQ(_fstrcspn_(fm(0), fm(210)), strcspn_(nm(0), nm(210)));
    EXPECT_EQ(fi(_fstrpbrk_(fm(0), fm(210))), ni(strpbrk_(nm(0), nm(210))));
    EXPECT_EQ(fi(_fstrspnp_(fm(0), fm(200))), ni(strspnp_(nm(0), nm(200))));
    // Each character of "far" is in the set, so there is none to point to and the result is null.
    EXPECT_EQ(fi(_fstrspnp_(fm(64), fm(64))), -1);
    expect_same_memory();
}

TEST_P(FarForms, CopiesAndChanges) {
    put(0, "source text");
    put(100, "tail");
    // Each change builds on the one before, so both sides need the same calls in the same order.
    // Offset 40 holds "source text", then "source texttail", then "source texttailta"; the case
    // changes and the reversal give "atliattxet ecruos", and the fill of four gives "####attxet
    // ecruos".
    EXPECT_EQ(fi(_fstrcpy_(fm(40), fm(0))), ni(strcpy_(nm(40), nm(0))));
    EXPECT_EQ(fi(_fstrcat_(fm(40), fm(100))), ni(strcat_(nm(40), nm(100))));
    EXPECT_EQ(fi(_fstrncat_(fm(40), fm(100), 2)), ni(strncat_(nm(40), nm(100), 2)));
    EXPECT_EQ(fi(_fstrncat_(fm(40), fm(100), 0)), ni(strncat_(nm(40), nm(100), 0)));
    EXPECT_EQ(fi(_fstrncpy_(fm(200), fm(100), 9)), ni(strncpy_(nm(200), nm(100), 9)));
    EXPECT_EQ(fi(_fstrupr_(fm(40))), ni(_strupr_(nm(40))));
    EXPECT_EQ(fi(_fstrlwr_(fm(40))), ni(_strlwr_(nm(40))));
    EXPECT_EQ(fi(_fstrrev_(fm(40))), ni(_strrev_(nm(40))));
    EXPECT_EQ(fi(_fstrnset_(fm(40), '#', 4)), ni(strnset_(nm(40), '#', 4)));
    EXPECT_EQ(fi(_fstrset_(fm(100), '=')), ni(strset_(nm(100), '=')));
    EXPECT_EQ(fi(_fmemset_(fm(300), 0x1AB, 33)), ni(memset_(nm(300), 0x1AB, 33)));
    EXPECT_EQ(fi(_fmemcpy_(fm(340), fm(0), 12)), ni(memcpy_(nm(340), nm(0), 12)));
    // The copy ends with the 'e' at 5, so six bytes are written and the result is offset 366; with
    // no 'z' in the source, the next line copies all 12 and returns null.
    EXPECT_EQ(fi(_fmemccpy_(fm(360), fm(0), 'e', 12)), ni(memccpy_(nm(360), nm(0), 'e', 12)));
    EXPECT_EQ(fi(_fmemccpy_(fm(380), fm(0), 'z', 12)), ni(memccpy_(nm(380), nm(0), 'z', 12)));
    // overlapping moves, both ways, within the segment
    for (size_t n : {1, 2, 5, 37, 100}) {
        // Moving up by 3 overlaps from n = 5 on, and copying from the low end would destroy source
        // bytes not yet read; moving down by 7 overlaps for 37 and 100 and has the opposite need.
        EXPECT_EQ(fi(_fmemmove_(fm(3), fm(0), n)), ni(memmove_(nm(3), nm(0), n)));
        EXPECT_EQ(fi(_fmemmove_(fm(0), fm(7), n)), ni(memmove_(nm(0), nm(7), n)));
    }
    expect_same_memory();
}

TEST_P(FarForms, TokensUseTheFarPosition) {
    put(0, ",,alpha, beta,,gamma,");
    put(40, ", ");
    auto *td = brt_thread();
    char *saved_near = td->strtok_pos;
    const char *want[] = {"alpha", "beta", "gamma"};
    // Only the first call passes the string; the null pointers after it continue from the kept
    // position. Leading and doubled separators give no empty tokens.
    brt::_far_ptr tok = _fstrtok_(fm(0), fm(40));
    for (const char *w : want) {
        ASSERT_NE(fi(tok), -1) << w;
        EXPECT_EQ(std::strcmp(&far_mem[fi(tok)], w), 0);
        tok = _fstrtok_(brt::_far_ptr{nullptr, 0}, fm(40));
    }
    EXPECT_EQ(fi(tok), -1);
    EXPECT_EQ(fi(_fstrtok_(brt::_far_ptr{nullptr, 0}, fm(40))), -1);
    EXPECT_EQ(td->strtok_pos, saved_near) << "the near position is another field";
}

INSTANTIATE_TEST_SUITE_P(Selectors, FarForms, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "OwnSegment" : "DataSelector"; });

TEST(FarMore, DuplicateLivesInTheNearHeap) {
    std::vector<char> buf(64);
    std::strcpy(buf.data() + 8, "copy me");
    unsigned short sel = make_selector(buf.data(), buf.size());
    for (brt::_far_ptr src :
         {brt::_far_ptr{buf.data() + 8, data_selector()}, brt::_far_ptr{reinterpret_cast<void *>(8), sel}}) {
        // A selector of 0 means none could be made; the round through the data selector still
        // runs.
        if (!src._sel) continue;
        brt::_far_ptr d = _fstrdup_(src);
        ASSERT_NE(d._off, nullptr);
        // The copy is addressed through the data selector whichever selector the source came with,
        // so its offset is a plain near pointer that _msize_ and free_ can take.
        EXPECT_EQ(d._sel, data_selector());
        EXPECT_STREQ(static_cast<char *>(d._off), "copy me");
        EXPECT_GE(_msize_(d._off), 8u);
        free_(d._off);
    }
}

// The same memory through two selectors: whether the areas overlap shows
// only in the linear addresses.
TEST(FarMore, MoveBetweenTwoSelectorsOfOneArea) {
    std::vector<char> buf(128);
    unsigned short own = make_selector(buf.data(), buf.size());
    if (!own) GTEST_SKIP() << "no local descriptor table entries here";
    for (int delta : {5, -5, 1, -1, 40}) {
        for (size_t i = 0; i < buf.size(); ++i) buf[i] = static_cast<char>('A' + i % 50);
        std::vector<char> want = buf;
        size_t src = 40, n = 30;
        std::memmove(&want[src + delta], &want[src], n);
        // destination through the data selector, source through our own
        brt::_far_ptr d{buf.data() + src + delta, data_selector()}, s{reinterpret_cast<void *>(src), own};
        // The offset in d is a full near address and the one in s is just 40, so comparing offsets
        // would pick the same copy direction for each delta, wrong for -5 and -1.
        brt::_far_ptr r = _fmemmove_(d, s, n);
        EXPECT_EQ(r._off, d._off);
        EXPECT_TRUE(buf == want) << "delta " << delta;
    }
}

TEST(FarMore, FarStringsFlushAgainstAFaultingPage) {
    Fenced f, g;
    unsigned short ds = data_selector();
    for (size_t n : {0, 1, 15, 16, 17, 64, 4095}) {
        std::string t(n, 'w');
        brt::_far_ptr s{f.at_end(t.c_str()), ds}, o{g.at_end(t.c_str()), ds};
        ASSERT_EQ(_fstrlen_(s), n);
        ASSERT_EQ(_fstrcmp_(s, o), 0);
        ASSERT_EQ(_fstricmp_(s, o), 0);
        ASSERT_EQ(_fstrspn_(s, o), n);
        // The count reaches far beyond the page, so the search has to stop at the terminator.
        ASSERT_EQ(_fmemchr_(s, 0, 100000)._off, static_cast<char *>(s._off) + n);
        ASSERT_EQ(_fstrchr_(s, 0)._off, static_cast<char *>(s._off) + n);
        // These n + 1 bytes end exactly at the page's end, which is where o lies too, so o is
        // overwritten from here on.
        brt::_far_ptr d{g.end() - (n + 1), ds};
        ASSERT_EQ(_fstrcpy_(d, s)._off, d._off);
        ASSERT_EQ(_fstrncpy_(d, s, n + 1)._off, d._off);
        brt::_far_ptr dup = _fstrdup_(s);
        ASSERT_NE(dup._off, nullptr);
        free_(dup._off);
        _fstrrev_(s);
        _fstrset_(s, 'x');
    }
}

}  // namespace
