// The far forms of the multibyte character functions and conversions
// against the near forms, in code page 932, through the data selector and
// through a selector of our own.
#include "brt_nls.h"
#include "far_space.h"

namespace {

// Runs each call twice, once as the near form on one buffer and once as the far form on another,
// with the same byte index in both, and expects equal results. Pointers that come back are turned
// into indexes by fi and ni before they are compared, since the two buffers lie at different
// addresses. After the stores, expect_same_memory compares the buffers, so whatever is done to one
// side must be done to the other first. Where a null destination only asks for a count, the answer
// is written out as a number.
class MbFar : public far_test::FarForms {
protected:
    void SetUp() override {
        FarForms::SetUp();
        // A fatal failure here keeps the test body from running, so no comparison is made under
        // another code page.
        ASSERT_TRUE(cp.ok);
    }
    // A far pointer stored in the far buffer at i, for the string forms
    // that take the address of a string pointer.
    brt::_far_ptr slot(size_t i, brt::_far_ptr p) {
        std::memcpy(&far_mem[i], &p, sizeof p);
        return fm(i);
    }
    // The index the far pointer at i holds; the slot is cleared, since the
    // near forms keep their pointer elsewhere.
    long take_slot(size_t i) {
        brt::_far_ptr p;
        std::memcpy(&p, &far_mem[i], sizeof p);
        // Call this before expect_same_memory: the near buffer never held a far pointer at i, so
        // bytes left here would count as a difference.
        std::memset(&far_mem[i], 0, sizeof p);
        return fi(p);
    }
    // The index counts bytes in these views too, so nw(202) is one 2-byte wchar_t after nw(200),
    // not two.
    wchar_t *nw(size_t i) { return reinterpret_cast<wchar_t *>(nm(i)); }
    unsigned *nu(size_t i) { return reinterpret_cast<unsigned *>(nm(i)); }
    const unsigned char *nb(size_t i) { return reinterpret_cast<unsigned char *>(nm(i)); }
    unsigned char *nb_mut(size_t i) { return reinterpret_cast<unsigned char *>(nm(i)); }

    code_page_scope cp{932};
    const brt::_far_ptr null_far{nullptr, 0};
};

TEST_P(MbFar, CharacterQueries) {
    put(0, "A\x82\xA0\x82");
    put(16, "\x82\xA2xyz");
    put(32, "a");
    // The indexes cover a single byte (0), a pair (1), the second byte of a pair (2, 17), a lone
    // lead byte (3) and the byte after the text (4). 32 holds "a" against the "A" at 0, which only
    // the _mbcicmp_ forms may take as equal.
    for (size_t p : {0, 1, 2, 3, 4, 16, 17, 32}) {
        EXPECT_EQ(_fmbterm_(fm(p)), _mbterm_(nb(p))) << p;
        EXPECT_EQ(_fmbclen_(fm(p)), _mbclen_(nb(p))) << p;
        EXPECT_EQ(_fmbptov_(fm(p)), _mbptov_(nb(p))) << p;
        for (size_t n = 0; n < 5; ++n) EXPECT_EQ(_fmbsbtype_(fm(p), n), _mbsbtype_(nb(p), n)) << p << " " << n;
        for (size_t q : {0, 1, 16, 32}) {
            EXPECT_EQ(_fmbccmp_(fm(p), fm(q)), _mbccmp_(nb(p), nb(q))) << p << " " << q;
            EXPECT_EQ(_fmbcicmp_(fm(p), fm(q)), _mbcicmp_(nb(p), nb(q))) << p << " " << q;
        }
        // At index 1, a limit of 1 cuts the pair 82 A0 after its lead byte and 2 takes it whole.
        for (size_t n = 0; n < 3; ++n) {
            EXPECT_EQ(_fmblen_(fm(p), n), mblen_(nm(p), n)) << p << " " << n;
            // Each p stores at its own place, 200 + 2 * p, so a wrong store is not hidden by a
            // later one.
            EXPECT_EQ(_fmbtowc_(fm(200 + 2 * p), fm(p), n), mbtowc_(nw(200 + 2 * p), nm(p), n)) << p << " " << n;
            EXPECT_EQ(_fmbtowc_(null_far, fm(p), n), mbtowc_(nullptr, nm(p), n)) << p << " " << n;
            EXPECT_EQ(_fmbrtowc_(fm(300 + 2 * p), fm(p), n, null_far), mbrtowc_(nw(300 + 2 * p), nm(p), n, nullptr))
                << p << " " << n;
            EXPECT_EQ(_fmbrlen_(fm(p), n, null_far), mbrlen_(nm(p), n, nullptr)) << p << " " << n;
        }
    }
    EXPECT_EQ(_fmbtowc_(fm(0), null_far, 1), 0);
    EXPECT_EQ(_fmbrtowc_(fm(0), null_far, 1, null_far), 0u);
    expect_same_memory();
}

TEST_P(MbFar, CharacterStores) {
    put(0, "A\x82\xA0\x82");
    // The digits give the stores a known background, so an extra byte written by one side shows
    // up.
    put(100, "0123456789");
    _fmbccpy_(fm(100), fm(1));
    _mbccpy_(nb_mut(100), nb(1));
    _fmbccpy_(fm(103), fm(0));
    _mbccpy_(nb_mut(103), nb(0));
    EXPECT_EQ(fi(_fmbvtop_(0x82A0, fm(110))), ni(_mbvtop_(0x82A0, nb_mut(110))));
    EXPECT_EQ(fi(_fmbvtop_(0x41, fm(113))), ni(_mbvtop_(0x41, nb_mut(113))));
    // Each number serves as a multibyte code for _mbputchar_ and as a wide character for wctomb_.
    // 0x8220 has a lead byte, but 0x20 is no trail byte in code page 932.
    for (unsigned c : {0x82A0u, 0x41u, 0x8220u}) {
        EXPECT_EQ(fi(_fmbputchar_(fm(120), c)), ni(_mbputchar_(nb_mut(120), c))) << c;
        EXPECT_EQ(_fwctomb_(fm(130), static_cast<wchar_t>(c)), wctomb_(nm(130), static_cast<wchar_t>(c))) << c;
        EXPECT_EQ(_fwcrtomb_(fm(134), static_cast<wchar_t>(c), null_far),
                  wcrtomb_(nm(134), static_cast<wchar_t>(c), nullptr)) << c;
        expect_same_memory();
    }
    // The code read at each step of a string ending in a lone lead byte.
    size_t far_at = 0, near_at = 0;
    // The steps go from 0 to 1 past "A" and to 3 past the pair. The last two must not move beyond
    // 3, where the lone lead byte stands.
    for (int step = 0; step < 4; ++step) {
        long f = fi(_fmbgetcode_(fm(far_at), fm(140)));
        long n = ni(_mbgetcode_(nb_mut(near_at), nu(140)));
        EXPECT_EQ(f, n) << step;
        far_at = f;
        near_at = n;
        expect_same_memory();
    }
    EXPECT_EQ(near_at, 3u);
}

TEST_P(MbFar, StringConversions) {
    // The literal is split because B would otherwise be read as a further hex digit of \xA0.
    put(0, "A\x82\xA0" "B");
    put(8, "A\x82");
    const wchar_t wide[] = {L'A', 0x3042, L'B', 0};
    put(400, reinterpret_cast<const char *>(wide), sizeof wide);
    // The text is 3 characters in 4 bytes, so 3 and 4 fill the output exactly with no room for a
    // terminator. For the bytes, 2 leaves room for only half of the pair after "A".
    for (size_t n : {0, 1, 2, 3, 4, 10}) {
        EXPECT_EQ(_fmbstowcs_(fm(300), fm(0), n), mbstowcs_(nw(300), nm(0), n)) << n;
        EXPECT_EQ(_fwcstombs_(fm(340), fm(400), n), wcstombs_(nm(340), reinterpret_cast<wchar_t *>(nm(400)), n)) << n;
        expect_same_memory();

        // The restartable forms move the source pointer, so both sides start again from index 0 in
        // each round.
        const char *src = nm(0);
        EXPECT_EQ(_fmbsrtowcs_(fm(300), slot(480, fm(0)), n, null_far), mbsrtowcs_(nw(300), &src, n, nullptr)) << n;
        EXPECT_EQ(take_slot(480), ni(src)) << n;
        const wchar_t *wsrc = reinterpret_cast<wchar_t *>(nm(400));
        EXPECT_EQ(_fwcsrtombs_(fm(340), slot(480, fm(400)), n, null_far), wcsrtombs_(nm(340), &wsrc, n, nullptr))
            << n;
        EXPECT_EQ(take_slot(480), ni(wsrc)) << n;
        expect_same_memory();
    }
    // With a null destination the limit of 0 is not applied: the whole text is counted, without
    // its terminator.
    EXPECT_EQ(_fmbstowcs_(null_far, fm(0), 0), 3u);
    EXPECT_EQ(_fwcstombs_(null_far, fm(400), 0), 4u);
    EXPECT_EQ(_fmbstowcs_(fm(300), fm(8), 5), mbstowcs_(nw(300), nm(8), 5));
    EXPECT_EQ(_fmbsrtowcs_(null_far, slot(480, fm(0)), 0, null_far), 3u);
    EXPECT_EQ(take_slot(480), 0) << "counting leaves the pointer";
    EXPECT_EQ(_fwcsrtombs_(null_far, slot(480, fm(400)), 0, null_far), 4u);
    EXPECT_EQ(take_slot(480), 400);
    expect_same_memory();
}

// Each test runs once for either value. The parameter is for FarForms; nothing in MbFar reads it.
INSTANTIATE_TEST_SUITE_P(Selectors, MbFar, ::testing::Values(false, true));

}  // namespace
