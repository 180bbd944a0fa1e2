// In a single-byte code page every multibyte function gives the result of
// its byte-string counterpart, bytes above 0x7F included.
#include "mbs_test.h"

namespace {

using namespace mbs_test;

// Runs the multibyte functions in single-byte mode and takes the expected results from the
// byte-string functions, called with the same arguments. These texts serve as subject, pattern and
// set in turn, and include an empty one and bytes that would be lead bytes in code page 932.
// Functions that change text run on two equal buffers, which are then compared over 64 bytes, so
// that padding and stray writes behind the terminator count too.
const char *const texts[] = {"", "a", "hello, world", "\x81\x40\x82", "abc\x81", "\xE0\xFC x\xA0", "aaa", "wor"};

class SingleByte : public ::testing::Test {
protected:
    // Chooses single-byte mode before each test and checks the flag as well as the return value; a
    // failure here stops the test body.
    void SetUp() override {
        ASSERT_EQ(_setmbcp_(0), 0);
        ASSERT_EQ(brt::__IsDBCS, 0);
    }
};

TEST_F(SingleByte, StepsAndCounts) {
    for (const char *t : texts) {
        const U *s = u(t);
        size_t len = strlen_(t);
        SCOPED_TRACE(t);
        EXPECT_EQ(_mbslen_(s), len);
        EXPECT_EQ(__mbslen_(s), len);
        // Holds for the empty text too, where the step goes past the terminator.
        EXPECT_EQ(_mbsinc_(s), s + 1);
        EXPECT_EQ(_mbsdec_(s, s), nullptr);
        for (size_t n : {0u, 1u, 2u, 3u, 40u}) {
            // With one byte to a character, counts of bytes, counts of characters and steps all
            // come to the smaller of n and the length.
            size_t k = n < len ? n : len;
            EXPECT_EQ(_mbsnbcnt_(s, n), k) << n;
            EXPECT_EQ(_mbsnccnt_(s, n), k) << n;
            EXPECT_EQ(_mbsninc_(s, n), s + k) << n;
            // Adds n without regard to the terminator: with "a" and 40 the result is s + 40, where
            // _mbsninc_ gives s + 1.
            EXPECT_EQ(__mbsninc_(s, n), s + n) << n;
        }
        for (size_t i = 1; i <= len; ++i) EXPECT_EQ(_mbsdec_(s, s + i), s + i - 1) << i;
        // The cast keeps bytes above 0x7F positive where char is signed; 0x81 would otherwise be
        // compared as -127.
        if (len) EXPECT_EQ(_mbsnextc_(s), static_cast<U>(t[0]));
    }
}

TEST_F(SingleByte, SearchesAndComparisons) {
    for (const char *t : texts) {
        const U *s = u(t);
        SCOPED_TRACE(t);
        for (unsigned ch : {0u, unsigned{'a'}, unsigned{'o'}, 0x81u, 0xA0u, 0x161u, 0x100u}) {
            // Values above 0xFF must not be cut down to a byte: 0x161 would become 'a' and 0x100
            // the terminator, as strchr would take them, so no match is expected.
            EXPECT_EQ(at(t, _mbschr_(s, ch)), ch < 256 ? at(t, strchr_(t, ch)) : -1) << ch;
            EXPECT_EQ(at(t, _mbsrchr_(s, ch)), ch < 256 ? at(t, strrchr_(t, ch)) : -1) << ch;
        }
        for (const char *o : texts) {
            const U *v = u(o);
            SCOPED_TRACE(o);
            // An empty text gives null even for an empty pattern, where strstr would return the
            // text itself.
            EXPECT_EQ(at(t, _mbsstr_(s, v)), *t ? at(t, strstr_(t, o)) : -1);
            EXPECT_EQ(_mbsspn_(s, v), strspn_(t, o));
            EXPECT_EQ(_mbscspn_(s, v), strcspn_(t, o));
            EXPECT_EQ(at(t, _mbsspnp_(s, v)), at(t, strspnp_(t, o)));
            EXPECT_EQ(at(t, _mbspbrk_(s, v)), at(t, strpbrk_(t, o)));
            EXPECT_EQ(_mbscmp_(s, v), strcoll_(t, o));
            for (size_t n : {0u, 1u, 2u, 4u, 40u}) {
                EXPECT_EQ(_mbsncmp_(s, v, n), strncmp_(t, o, n)) << n;
                EXPECT_EQ(_mbsnbcmp_(s, v, n), strncmp_(t, o, n)) << n;
            }
        }
    }
}

TEST_F(SingleByte, CopiesAndChanges) {
    for (const char *t : texts) {
        SCOPED_TRACE(t);
        for (size_t n : {0u, 1u, 3u, 20u}) {
            Buf a("xy"), b("xy");
            _mbsncat_(a.p(), u(t), n);
            strncat_(b.b, t, n);
            EXPECT_EQ(a.bytes(64), b.bytes(64)) << "_mbsncat " << n;
            // In this mode the final 0x81 is a full character, so the append goes behind it; in
            // code page 932 it would be overwritten.
            Buf c("xy\x81"), d("xy\x81");
            _mbsnbcat_(c.p(), u(t), n);
            strncat_(d.b, t, n);
            EXPECT_EQ(c.bytes(64), d.bytes(64)) << "_mbsnbcat " << n;
            Buf e, f, g;
            _mbsncpy_(e.p(), u(t), n);
            _mbsnbcpy_(f.p(), u(t), n);
            // Pads with NULs up to n, so with n = 20 the twelve bytes of "hello, world" are
            // followed by eight NULs that the other two must match.
            strncpy_(g.b, t, n);
            EXPECT_EQ(e.bytes(64), g.bytes(64)) << "_mbsncpy " << n;
            EXPECT_EQ(f.bytes(64), g.bytes(64)) << "_mbsnbcpy " << n;
            for (unsigned ch : {unsigned{'*'}, 0x8140u}) {
                Buf h(t), i(t), j(t);
                EXPECT_EQ(_mbsnset_(h.p(), ch, n), h.p());
                EXPECT_EQ(_mbsnbset_(i.p(), ch, n), i.p());
                // A fill value wider than a byte counts by its low byte: 0x8140 fills with 0x40.
                strnset_(j.b, static_cast<int>(ch & 0xFF), n);
                EXPECT_EQ(h.bytes(64), j.bytes(64)) << "_mbsnset " << n << " " << ch;
                EXPECT_EQ(i.bytes(64), j.bytes(64)) << "_mbsnbset " << n << " " << ch;
            }
        }
        Buf k(t), l(t);
        _mbsset_(k.p(), '=');
        strset_(l.b, '=');
        EXPECT_EQ(k.bytes(64), l.bytes(64));
        Buf m(t), o(t);
        EXPECT_EQ(_mbsrev_(m.p()), m.p());
        _strrev_(o.b);
        EXPECT_EQ(m.bytes(64), o.bytes(64));
    }
}

TEST_F(SingleByte, TokensAsStrtok) {
    Buf a(",,one, two,,\xA0three,"), b(",,one, two,,\xA0three,");
    const U *delims = u(", \xA0");
    U *x = _mbstok_(a.p(), delims);
    char *y = strtok_(b.b, ", \xA0");
    // Three tokens and then two nulls are compared. The calls alternate, so the two tokenizers
    // must also keep their positions apart.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(at(a.b, x), at(b.b, y)) << i;
        x = _mbstok_(nullptr, delims);
        y = strtok_(nullptr, ", \xA0");
    }
    EXPECT_EQ(a.bytes(64), b.bytes(64));
}

// Case goes through the system's conversion, so letters beyond ASCII
// change too, unlike _stricmp and _strupr.
TEST_F(SingleByte, CaseUsesTheSystemConversion) {
    // The expected text is converted by the system at run time, because the result for 0xE9
    // depends on its settings.
    char expect[32] = "Mixed Case \xE9t\xE9";
    CharUpperA(expect);
    Buf a("Mixed Case \xE9t\xE9");
    EXPECT_EQ(_mbsupr_(a.p()), a.p());
    EXPECT_STREQ(a.b, expect);
    CharLowerA(expect);
    EXPECT_EQ(_mbslwr_(a.p()), a.p());
    EXPECT_STREQ(a.b, expect);
    EXPECT_EQ(_mbsicmp_(u("abc_"), u("ABC_")), 0);
    EXPECT_LT(_mbsicmp_(u("abc"), u("ABD")), 0);
    // Upper-cased, 'a' (as 'A') sorts before '_'.
    EXPECT_LT(_mbsicmp_(u("a"), u("_")), 0);
    // Three characters stop before the X and Y that differ; the four bytes of the next line reach
    // them.
    EXPECT_EQ(_mbsnicmp_(u("abcX"), u("ABCY"), 3), 0);
    EXPECT_NE(_mbsnbicmp_(u("abcX"), u("ABCY"), 4), 0);
}

TEST_F(SingleByte, DuplicatesAreHeapCopies) {
    U *d = _mbsdup_(u("copy me"));
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(reinterpret_cast<char *>(d), "copy me");
    // The copy belongs to the caller and is released with the library's own free_.
    free_(d);
    Buf a("ab");
    EXPECT_EQ(_mbscat_(a.p(), u("cd")), a.p());
    // Writes over the terminator of "abcd", so the two pieces join up.
    EXPECT_EQ(_mbscpy_(a.p() + 4, u("ef")), a.p() + 4);
    EXPECT_STREQ(a.b, "abcdef");
}

}  // namespace
