// Code page 932 (Shift-JIS): stepping by characters, the backward step's
// run of lead-valued bytes, strings ended by a lead byte that the NUL cuts
// off, byte counts that would split a character, and tokens.
#include <vector>
#include "brt_core.h"
#include "mbs_test.h"

namespace {

using namespace mbs_test;

// Pins the multibyte string functions to literal results in code page 932, where a character takes
// one or two bytes. The fixture chooses the code page before each test, and most tests then run a
// table of cases through several related functions, so one row shows how their answers differ for
// the same text. Positions in the tables are byte offsets, with -1 where no result is expected.
// Functions that change their text work on a Buf, and a '#' in an expected string is the first
// byte that must stay untouched behind the result.
class ShiftJis : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no expectation is checked in the
    // wrong code page.
    void SetUp() override { ASSERT_TRUE(cp.ok); }
    // Built with the fixture object, before SetUp looks at ok; GoogleTest makes a new fixture for
    // each test.
    code_page_scope cp{932};
};

// 0x82A0 is a double-byte character, 0x81 a lead byte, 0x40 a trail byte
// value and 0xA0 is neither a lead byte nor a letter.
const char S[] = "\x82\xA0" "A";
// The first three bytes could each be a lead byte, and 0x81 is a valid trail byte too, so where a
// character starts follows only from counting the run.
const char R[] = "\x81\x81\x81\x40";     // 0x8181 0x8140
// The literal's own NUL stands at offset 4, where the trail byte of the 0x81 at offset 3 would be.
const char Cut[] = "A\x82\xA0\x81";      // the last lead byte is cut off

// The expected offsets follow two rules. If the byte before p has a lead value it must be a trail
// byte, so the step is two bytes: R from 3 goes to 1. Otherwise the run of lead-valued bytes in
// front of that byte decides. R from 4 has 0x40 after a run of three, which is odd, so 0x40 is a
// trail byte and the result is 2; in a 0x81 0x81 b the run is two, so b stands alone at 3.
TEST_F(ShiftJis, StepsBack) {
    struct Case {
        const char *text;
        long p, expect;
    } cases[] = {
        {S, 2, 0},  {S, 3, 2}, {S, 1, 0}, {S, 0, -1},
        {R, 4, 2},  {R, 3, 1}, {R, 2, 0}, {R, 1, 0},
        {"a\x81\x81" "b", 4, 3}, {"a\x81\x81" "b", 3, 1},
        {"\x81\x40\x40", 3, 2}, {"\x81\x40\x40", 2, 0},
    };
    // From offset 1 the two-byte step would leave the string, so the rows for S and R expect the
    // start, 0.
    for (const Case &c : cases) {
        const U *s = u(c.text);
        EXPECT_EQ(at(s, _mbsdec_(s, s + c.p)), c.expect) << c.text << " at " << c.p;
    }
    // A position in front of the start gives null, as the start itself does.
    EXPECT_EQ(_mbsdec_(u(S) + 2, u(S)), nullptr);
}

TEST_F(ShiftJis, StepsForwardAndCounts) {
    struct Case {
        const char *text;
        // The nbcnt fields are bytes taken up by 1 or 9 characters, the nccnt fields whole
        // characters within 1, 2 or 9 bytes. One byte of S holds only half of 0x82A0, so nccnt1 is
        // 0. For Cut, len leaves out the cut lead byte and gives 2, while len_by_leads counts it
        // and gives 3.
        size_t len, len_by_leads, nbcnt1, nbcnt9, nccnt1, nccnt2, nccnt9;
    } cases[] = {
        {S, 2, 2, 2, 3, 0, 1, 2},
        {R, 2, 2, 2, 4, 0, 1, 2},
        {Cut, 2, 3, 1, 3, 1, 1, 2},
        {"\x81", 0, 1, 0, 0, 0, 0, 0},
        {"", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const U *s = u(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(_mbslen_(s), c.len);
        EXPECT_EQ(__mbslen_(s), c.len_by_leads);
        EXPECT_EQ(_mbsnbcnt_(s, 1), c.nbcnt1);
        EXPECT_EQ(_mbsnbcnt_(s, 9), c.nbcnt9);
        EXPECT_EQ(_mbsnccnt_(s, 1), c.nccnt1);
        EXPECT_EQ(_mbsnccnt_(s, 2), c.nccnt2);
        EXPECT_EQ(_mbsnccnt_(s, 9), c.nccnt9);
    }
    const U *s = u(S), *cut = u(Cut);
    EXPECT_EQ(_mbsinc_(s), s + 2);
    EXPECT_EQ(_mbsinc_(s + 3), s + 4);       // at the terminator: past it
    EXPECT_EQ(_mbsinc_(cut + 3), cut + 4);   // a cut lead byte is one byte
    EXPECT_EQ(_mbsninc_(s, 0), s);
    EXPECT_EQ(_mbsninc_(s, 1), s + 2);
    EXPECT_EQ(_mbsninc_(s, 5), s + 3);       // stops at the terminator
    // Stepping goes over the cut lead byte to the terminator at 4, although _mbsnbcnt_ counts just
    // 3 bytes for the same text.
    EXPECT_EQ(_mbsninc_(cut, 9), cut + 4);
    EXPECT_EQ(_mbsninc_(nullptr, 3), nullptr);
    // The single-byte tests expect __mbsninc_ to run on past a terminator, so the counts here stay
    // inside the strings.
    EXPECT_EQ(__mbsninc_(u(R), 2), u(R) + 4);
    const U *lead = u("A\x81\x40");
    EXPECT_EQ(__mbsninc_(lead, 2), lead + 3);
    // The lead byte becomes the high byte of the value: 0x82 and 0xA0 give 0x82A0.
    EXPECT_EQ(_mbsnextc_(s), 0x82A0u);
    EXPECT_EQ(_mbsnextc_(s + 2), unsigned{'A'});
}

// a 0x8341 A 0x8361 0x8140 A: the trail bytes 0x41, 0x61 and 0x40 are no
// characters of their own.
const char T[] = "a\x83\x41" "A\x83\x61\x81\x40" "A";

// Offsets in T: a at 0, 0x8341 at 1, A at 3, 0x8361 at 4, 0x8140 at 6, A at 8 and the terminator
// at 9. A search for 'A' must pass over the trail byte 0x41 at offset 2 and answer 3.
TEST_F(ShiftJis, SearchesSeeWholeCharacters) {
    struct Chr {
        unsigned ch;
        long first, last;
    } chars[] = {
        {'A', 3, 8}, {0x8361, 4, 4}, {0x8341, 1, 1}, {0x83, -1, -1}, {0x40, -1, -1}, {'a', 0, 0}, {0, 9, 9},
    };
    for (const Chr &c : chars) {
        EXPECT_EQ(at(T, _mbschr_(u(T), c.ch)), c.first) << c.ch;
        EXPECT_EQ(at(T, _mbsrchr_(u(T), c.ch)), c.last) << c.ch;
    }
    struct Sub {
        const char *sub;
        long expect;
    } subs[] = {
        {"A\x83\x61", 3}, {"A\x83", 3}, {"\x40", -1}, {"", 0}, {"\x81\x40" "A", 6}, {"A\x81\x40", -1}, {"AA", -1},
    };
    // A search by bytes would find "AA" at offset 2, made of a trail byte and the A behind it; by
    // characters there is no match. In "A\x83" the cut lead byte is ignored, so it is found
    // wherever A is, first at 3.
    for (const Sub &c : subs) EXPECT_EQ(at(T, _mbsstr_(u(T), u(c.sub))), c.expect) << c.sub;
    // An empty pattern is found at 0 in T, but not in a text that has no characters itself.
    EXPECT_EQ(_mbsstr_(u(""), u("")), nullptr);
    EXPECT_EQ(_mbsstr_(u("\x81"), u("")), nullptr);  // nothing but a cut lead byte

    struct Set {
        const char *set;
        // Counts of characters, while the next two fields are byte offsets. For the set 0x8140,
        // four characters come before the match, so cspn is 4, but they take six bytes, so pbrk is
        // 6.
        size_t spn, cspn;
        long spnp, pbrk;
    } sets[] = {
        {"a\x83\x41", 2, 0, 3, 0},
        {"\x81\x40", 0, 4, 0, 6},
        {"@", 0, 6, 0, -1},
        {"aA\x83\x41\x83\x61\x81\x40", 6, 0, -1, 0},
        {"", 0, 6, 0, -1},
    };
    for (const Set &c : sets) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(_mbsspn_(u(T), u(c.set)), c.spn);
        EXPECT_EQ(_mbscspn_(u(T), u(c.set)), c.cspn);
        EXPECT_EQ(at(T, _mbsspnp_(u(T), u(c.set))), c.spnp);
        EXPECT_EQ(at(T, _mbspbrk_(u(T), u(c.set))), c.pbrk);
    }
}

TEST_F(ShiftJis, CutLeadByteEndsEveryWalk) {
    const U *cut = u(Cut);
    // The search for 0 goes past the cut lead byte at 3 and finds the real terminator at 4.
    EXPECT_EQ(at(cut, _mbschr_(cut, 0)), 4);
    EXPECT_EQ(at(cut, _mbsrchr_(cut, 0)), 4);
    // Neither the cut byte itself nor its pairing with the NUL counts as a character that can be
    // found.
    for (unsigned ch : {0x81u, 0x8100u}) {
        EXPECT_EQ(_mbschr_(cut, ch), nullptr) << ch;
        EXPECT_EQ(_mbsrchr_(cut, ch), nullptr) << ch;
    }
    // Both the text and the set end in a cut 0x81, and still they do not match there: the span is
    // the two whole characters.
    EXPECT_EQ(_mbsspn_(cut, u("A\x82\xA0\x81")), 2u);
    EXPECT_EQ(_mbsspnp_(cut, u("A\x82\xA0")), nullptr);
    EXPECT_EQ(_mbspbrk_(cut, u("\x81\x40")), nullptr);
    EXPECT_EQ(_mbscspn_(cut, u("")), 2u);
    EXPECT_EQ(_mbscmp_(cut, u("A\x82\xA0")), 0);
    EXPECT_LT(_mbscmp_(u("\x81"), u("\x81\x40")), 0);  // a cut lead byte is no match for a character
    EXPECT_GT(_mbsncmp_(u("\x81\x40"), u("\x81"), 1), 0);
    EXPECT_EQ(_mbsnbcmp_(cut, u("A\x82\xA0"), 9), 0);
    Buf tok(Cut);
    // A delimiter string of just a cut lead byte is an empty set, so the whole text is one token.
    // The five bytes compared next include the NUL and show that nothing was overwritten.
    EXPECT_EQ(_mbstok_(tok.p(), u("\x81")), tok.p());
    EXPECT_EQ(tok.bytes(5), std::string(Cut, 5));
    EXPECT_EQ(_mbstok_(nullptr, u("\x81")), nullptr);
}

TEST_F(ShiftJis, Comparisons) {
    struct Case {
        const char *a, *b;
        size_t n;
        // Exact differences of the first unequal bytes, not just signs: 0x8140 against A gives
        // 0x81 - 'A'. For ncmp n counts characters and for nbcmp bytes, so with n = 2 the X and Y
        // behind 0x82A0 are reached by ncmp (-1) but not by nbcmp (0).
        int cmp, ncmp, nbcmp;
    } cases[] = {
        {"\x82\xA0", "\x82\xA1", 9, -1, -1, -1},
        {"\x81\x40", "A", 9, 0x81 - 'A', 0x81 - 'A', 0x81 - 'A'},
        {"\x82\xA0X", "\x82\xA0Y", 1, -1, 0, 0},
        {"\x82\xA0X", "\x82\xA0Y", 2, -1, -1, 0},
        {"\x82\xA0X", "\x82\xA0Y", 3, -1, -1, -1},
        {"ab", "abc", 3, -'c', -'c', -'c'},
        {"abX", "abY", 2, -1, 0, 0},
        {"a\x82\xA0", "a\x82\xA1", 2, -1, -1, 0},   // one byte left: only the lead bytes
        {"a\x82\xA0", "aB", 2, 0x82 - 'B', 0x82 - 'B', 0x82 - 'B'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b + " n=" + std::to_string(c.n));
        EXPECT_EQ(_mbscmp_(u(c.a), u(c.b)), c.cmp);
        EXPECT_EQ(_mbsncmp_(u(c.a), u(c.b), c.n), c.ncmp);
        EXPECT_EQ(_mbsnbcmp_(u(c.a), u(c.b), c.n), c.nbcmp);
    }
    EXPECT_EQ(_mbsicmp_(u("abc\x82\xA0"), u("ABC\x82\xA0")), 0);
    EXPECT_LT(_mbsicmp_(u("abc\x82\xA0"), u("ABC\x82\xA1")), 0);
    EXPECT_EQ(_mbsnicmp_(u("x\x82\xA0y"), u("X\x82\xA0Z"), 2), 0);
    EXPECT_NE(_mbsnicmp_(u("x\x82\xA0y"), u("X\x82\xA0Z"), 3), 0);
    // Two bytes reach the lead byte but not the trail bytes that differ; the third byte brings
    // them in.
    EXPECT_EQ(_mbsnbicmp_(u("a\x82\xA0"), u("A\x82\xA1"), 2), 0);
    EXPECT_LT(_mbsnbicmp_(u("a\x82\xA0"), u("A\x82\xA1"), 3), 0);
}

TEST_F(ShiftJis, CountedCopiesKeepCharactersWhole) {
    struct Case {
        const char *what, *dst, *src;
        // Bytes for the functions with nb in their names, characters for _mbsncat_ and _mbsncpy_:
        // n = 2 copies "x" alone with _mbsnbcpy_, but "x\x82\xA0" with _mbsncpy_.
        size_t n;
        U *(*fn)(U *, const U *, size_t);
        // Given with its length because it holds NULs. The ncpy rows fix the padding: the source
        // has three characters in four bytes, n = 4 adds one NUL and n = 6 adds two, not one for
        // each missing character.
        std::string expect;  // the first bytes of the buffer afterwards
    } cases[] = {
        {"nbcat over a cut lead byte", "ab\x81", "cd", 5, _mbsnbcat_, std::string("abcd\0#", 6)},
        {"nbcat of a character that does not fit", "ab", "\x82\xA0x", 1, _mbsnbcat_, std::string("ab\0\0#", 5)},
        {"nbcat stopping before a character", "ab", "x\x82\xA0", 2, _mbsnbcat_, std::string("abx\0\0#", 6)},
        {"nbcat of a source cut short", "", "x\x81", 5, _mbsnbcat_, std::string("x\0#", 3)},
        {"nbcat of no bytes", "ab\x81", "cd", 0, _mbsnbcat_, std::string("ab\x81\0#", 5)},
        {"ncat", "ab", "\x82\xA0xy", 2, _mbsncat_, std::string("ab\x82\xA0x\0#", 7)},
        {"nbcpy cut before a character", "", "x\x82\xA0y", 2, _mbsnbcpy_, std::string("x#", 2)},
        {"nbcpy of a source not ended within n", "", "xyz", 2, _mbsnbcpy_, std::string("xy#", 3)},
        {"nbcpy of whole characters", "", "x\x82\xA0y", 3, _mbsnbcpy_, std::string("x\x82\xA0#", 4)},
        {"nbcpy padded", "", "x\x82\xA0y", 7, _mbsnbcpy_, std::string("x\x82\xA0y\0\0\0#", 8)},
        {"ncpy of fewer characters than the source", "", "x\x82\xA0y", 2, _mbsncpy_, std::string("x\x82\xA0#", 4)},
        {"ncpy of all characters", "", "x\x82\xA0y", 3, _mbsncpy_, std::string("x\x82\xA0y#", 5)},
        {"ncpy with a terminator", "", "x\x82\xA0y", 4, _mbsncpy_, std::string("x\x82\xA0y\0#", 6)},
        {"ncpy padded", "", "x\x82\xA0y", 6, _mbsncpy_, std::string("x\x82\xA0y\0\0#", 7)},
    };
    for (const Case &c : cases) {
        Buf b(c.dst);
        EXPECT_EQ(c.fn(b.p(), u(c.src), c.n), b.p()) << c.what;
        EXPECT_EQ(b.bytes(c.expect.size()), c.expect) << c.what;
    }
}

// Byte-counted functions read no further than their n bytes: a source
// without a terminator that ends flush against a page without access.
TEST_F(ShiftJis, ByteCountsReadNoFurtherThanN) {
    // Two pages in one block, so that the second can be closed off right behind the first.
    char *pages = static_cast<char *>(VirtualAlloc(nullptr, 8192, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    DWORD old;
    ASSERT_TRUE(VirtualProtect(pages + 4096, 4096, PAGE_NOACCESS, &old));
    // The three source bytes are the last of the open page; reading a fourth would fault.
    const unsigned char *src = u(pages + 4096 - 3);
    std::memcpy(pages + 4096 - 3, "x\x82\xA0", 3);  // no NUL
    unsigned char d[8];
    std::memset(d, '#', sizeof d);
    EXPECT_EQ(_mbsnccnt_(src, 3), 2u);
    EXPECT_EQ(_mbsnbcpy_(d, src, 3), d);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(d), 4), "x\x82\xA0#");
    // Makes d an empty string, so the append starts at d[0]. Unlike the copy before it, which left
    // '#' in d[3], the append must write a terminator there.
    d[0] = 0;
    EXPECT_EQ(_mbsnbcat_(d, src, 3), d);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(d), 4), std::string("x\x82\xA0\0", 4));
    VirtualFree(pages, 0, MEM_RELEASE);
}

TEST_F(ShiftJis, FillsAndReversals) {
    struct Case {
        const char *what, *text;
        // The set row ignores n, because _mbsset_ takes no count.
        int kind;  // 0 _mbsnbset, 1 _mbsnset, 2 _mbsset
        unsigned ch;
        size_t n;
        // Where a double-byte character has one byte left it becomes a blank: five bytes take
        // 0x82A0 twice and then a blank. A count beyond the seven bytes of the text stops at its
        // terminator, which stays in place.
        std::string expect;
    } cases[] = {
        {"nbset with a blank", "abcdefg", 0, 0x82A0, 5, "\x82\xA0\x82\xA0 fg"},
        {"nbset within the string", "abcdefg", 0, 0x82A0, 9, std::string("\x82\xA0\x82\xA0\x82\xA0 \0#", 9)},
        {"nbset of a byte", "abcdefg", 0, 'x', 3, "xxxdefg"},
        {"nset of characters", "abcdefg", 1, 0x82A0, 2, "\x82\xA0\x82\xA0" "efg"},
        {"nset within the string", "abcdefg", 1, 0x82A0, 10, std::string("\x82\xA0\x82\xA0\x82\xA0 \0#", 9)},
        {"set", "abcde", 2, 0x82A0, 0, std::string("\x82\xA0\x82\xA0 \0", 6)},
    };
    for (const Case &c : cases) {
        Buf b(c.text);
        U *r = c.kind == 0 ? _mbsnbset_(b.p(), c.ch, c.n) : c.kind == 1 ? _mbsnset_(b.p(), c.ch, c.n)
                                                                          : _mbsset_(b.p(), c.ch);
        EXPECT_EQ(r, b.p()) << c.what;
        EXPECT_EQ(b.bytes(c.expect.size()), c.expect) << c.what;
    }
    // Characters change places, but the two bytes of each keep their order.
    struct Rev {
        const char *text, *expect;
    } revs[] = {
        {"a\x82\xA0" "b\x81\x40", "\x81\x40" "b\x82\xA0" "a"},
        {"ab\x82\xA0\x81", "\x82\xA0" "ba\x81"},  // the cut lead byte stays last
        {"\x82\xA0", "\x82\xA0"},
        {"", ""},
    };
    for (const Rev &c : revs) {
        Buf b(c.text);
        EXPECT_EQ(_mbsrev_(b.p()), b.p());
        EXPECT_STREQ(b.b, c.expect) << c.text;
    }
}

TEST_F(ShiftJis, Tokens) {
    struct Case {
        const char *text, *delims;
        std::vector<std::string> tokens;
    } cases[] = {
        {",a,b", ",", {"a", "b"}},
        {"x\x81\x43y\x81\x43", "\x81\x43", {"x", "y"}},           // both delimiter bytes become NUL
        {"\x81\x40x@y", "@", {"\x81\x40x", "y"}},               // the trail byte 0x40 is not '@'
        {"\x82\xA0,,\x82\xA1", ",\x82\xA0", {"\x82\xA1"}},
        {",,,", ",", {}},
    };
    for (const Case &c : cases) {
        Buf b(c.text);
        std::vector<std::string> got;
        // The first call gets the buffer; null then continues from the position kept for the
        // thread.
        for (U *t = _mbstok_(b.p(), u(c.delims)); t; t = _mbstok_(nullptr, u(c.delims)))
            got.emplace_back(reinterpret_cast<char *>(t));
        EXPECT_EQ(got, c.tokens) << c.text;
        EXPECT_EQ(_mbstok_(nullptr, u(c.delims)), nullptr) << c.text;
    }
    Buf b("x\x81\x43y");
    _mbstok_(b.p(), u("\x81\x43"));
    EXPECT_EQ(b.bytes(5), std::string("x\0\0y\0", 5));
    // The position lies behind both NULs that replaced the two-byte delimiter, at the y.
    EXPECT_EQ(brt_thread()->mbstok_pos, b.p() + 3);
}

TEST_F(ShiftJis, CaseUsesTheSystemConversion) {
    const char text[] = "abc\x82\xA0xyz\x81";
    char expect[sizeof text];
    std::memcpy(expect, text, sizeof text);
    // The expected text comes from the system at run time, as the result depends on its language
    // settings.
    CharUpperA(expect);
    Buf b(text);
    EXPECT_EQ(_mbsupr_(b.p()), b.p());
    EXPECT_STREQ(b.b, expect);
    // Lowers the text that was just upper-cased, as b holds the upper-cased text by now as well.
    CharLowerA(expect);
    EXPECT_EQ(_mbslwr_(b.p()), b.p());
    EXPECT_STREQ(b.b, expect);
}

}  // namespace
