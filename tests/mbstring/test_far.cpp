// The far forms against the near forms, in a single-byte code page and in
// code page 932, on far pointers through the data selector and through a
// selector of our own whose segment starts at the buffer.
#include "brt_core.h"
#include "far_space.h"
#include "mbs_test.h"

namespace {

using namespace mbs_test;

// Checks each far form against its near form, which supplies the expected value, so these tests
// show agreement and leave correctness to the near tests. The same text is put at the same offset
// of a far and a near memory, both forms are called, and results and, after most groups of calls,
// the whole memories are compared. Each body runs in single-byte mode and in code page 932, for
// both values of the suite's parameter.
class MbFar : public far_test::FarForms {
protected:
    // Read-only view of the near memory for the near forms' sources; um gives the writable view
    // for those that change text.
    const U *un(size_t i) { return u(nm(i)); }
    U *um(size_t i) { return u(nm(i)); }
    // Runs check once in single-byte mode and once in code page 932.
    template <class F> void in_each_code_page(F check) {
        for (int cp : {0, 932}) {
            // Lives for one pass of the loop, so it is gone before the next code page is chosen.
            code_page_scope scope(cp);
            // Ends this helper, not the calling test, and leaves out the remaining code page.
            ASSERT_TRUE(scope.ok);
            SCOPED_TRACE(cp);
            check();
        }
    }
};

// Texts with double-byte characters, trail bytes that look like ASCII,
// and a lead byte cut off by the terminator.
const char *const texts[] = {"a\x83\x41" "A\x83\x61\x81\x40" "A", "\x81\x81\x81\x40", "Ab\x82\xA0\x81", "", "abc"};
// Far more than the longest text needs, which is nine bytes and a NUL, so steps and offsets a
// little past a text's end stay within its slot.
constexpr size_t slot = 32;  // texts[i] at i * slot

TEST_P(MbFar, StepsCountsAndSearches) {
    in_each_code_page([&] {
        // The whole set is placed first because each text also serves as pattern and set for the
        // others.
        for (size_t i = 0; i < 5; ++i) put(i * slot, texts[i]);
        for (size_t i = 0; i < 5; ++i) {
            size_t o = i * slot;
            SCOPED_TRACE(texts[i]);
            EXPECT_EQ(_fmbslen_(fm(o)), _mbslen_(un(o)));
            EXPECT_EQ(__fmbslen_(fm(o)), __mbslen_(un(o)));
            EXPECT_EQ(_fmbsnextc_(fm(o)), _mbsnextc_(un(o)));
            EXPECT_EQ(fi(_fmbsinc_(fm(o))), ni(_mbsinc_(un(o))));
            // Goes up to nine bytes on, beyond the end of the shorter texts; the answers can still
            // be compared because both forms see the same bytes.
            for (size_t p = 0; p < 10; ++p) EXPECT_EQ(fi(_fmbsdec_(fm(o), fm(o + p))), ni(_mbsdec_(un(o), un(o + p))));
            for (size_t n : {0u, 1u, 2u, 3u, 9u}) {
                EXPECT_EQ(_fmbsnbcnt_(fm(o), n), _mbsnbcnt_(un(o), n)) << n;
                EXPECT_EQ(_fmbsnccnt_(fm(o), n), _mbsnccnt_(un(o), n)) << n;
                EXPECT_EQ(fi(_fmbsninc_(fm(o), n)), ni(_mbsninc_(un(o), n))) << n;
                // Capped at 3 because __mbsninc_ does not stop at the terminator: even three
                // double-byte characters are just six bytes.
                EXPECT_EQ(fi(__fmbsninc_(fm(o), n > 3 ? 3 : n)), ni(__mbsninc_(un(o), n > 3 ? 3 : n))) << n;
            }
            // The terminator, whole characters, and lone byte values that in code page 932 occur
            // in the texts only as halves of characters or cut off.
            for (unsigned ch : {0u, unsigned{'A'}, 0x8361u, 0x40u, 0x81u, 0x8181u}) {
                EXPECT_EQ(fi(_fmbschr_(fm(o), ch)), ni(_mbschr_(un(o), ch))) << ch;
                EXPECT_EQ(fi(_fmbsrchr_(fm(o), ch)), ni(_mbsrchr_(un(o), ch))) << ch;
            }
            for (size_t j = 0; j < 5; ++j) {
                size_t q = j * slot;
                EXPECT_EQ(fi(_fmbsstr_(fm(o), fm(q))), ni(_mbsstr_(un(o), un(q)))) << j;
                // Starting three bytes in gives other patterns: "A\x83\x61\x81\x40" "A" from the
                // first text, a lone 0x40 from the second and an empty string from "abc".
                EXPECT_EQ(fi(_fmbsstr_(fm(o), fm(q + 3))), ni(_mbsstr_(un(o), un(q + 3)))) << j;
                EXPECT_EQ(_fmbsspn_(fm(o), fm(q)), _mbsspn_(un(o), un(q))) << j;
                EXPECT_EQ(_fmbscspn_(fm(o), fm(q + 3)), _mbscspn_(un(o), un(q + 3))) << j;
                EXPECT_EQ(fi(_fmbsspnp_(fm(o), fm(q))), ni(_mbsspnp_(un(o), un(q)))) << j;
                EXPECT_EQ(fi(_fmbspbrk_(fm(o), fm(q + 3))), ni(_mbspbrk_(un(o), un(q + 3)))) << j;
            }
        }
        // None of the calls above may write, so the memories must still agree.
        expect_same_memory();
    });
}

TEST_P(MbFar, Comparisons) {
    in_each_code_page([&] {
        const char *pairs[][2] = {{"a\x82\xA0X", "A\x82\xA0Y"}, {"ab", "abc"}, {"\x81", "\x81\x40"}, {"Ab\x82\xA0", "aB\x82\xA1"}};
        for (auto &p : pairs) {
            put(0, p[0]);
            put(64, p[1]);
            SCOPED_TRACE(std::string(p[0]) + " / " + p[1]);
            EXPECT_EQ(_fmbscmp_(fm(0), fm(64)), _mbscmp_(un(0), un(64)));
            EXPECT_EQ(_fmbsicmp_(fm(0), fm(64)), _mbsicmp_(un(0), un(64)));
            // The counts include none at all, ones that end inside a double-byte character, and
            // one beyond the end of the strings.
            for (size_t n : {0u, 1u, 2u, 3u, 4u, 9u}) {
                EXPECT_EQ(_fmbsncmp_(fm(0), fm(64), n), _mbsncmp_(un(0), un(64), n)) << n;
                EXPECT_EQ(_fmbsnicmp_(fm(0), fm(64), n), _mbsnicmp_(un(0), un(64), n)) << n;
                EXPECT_EQ(_fmbsnbcmp_(fm(0), fm(64), n), _mbsnbcmp_(un(0), un(64), n)) << n;
                EXPECT_EQ(_fmbsnbicmp_(fm(0), fm(64), n), _mbsnbicmp_(un(0), un(64), n)) << n;
            }
        }
    });
}

TEST_P(MbFar, CopiesAndChanges) {
    in_each_code_page([&] {
        for (size_t n : {0u, 1u, 2u, 3u, 5u, 12u}) {
            SCOPED_TRACE(n);
            // Both memories start afresh for each count, so nothing is left from the last one and
            // a stray write shows up against the '#'.
            far_mem.assign(far_mem.size(), '#');
            near_mem.assign(near_mem.size(), '#');
            put(0, "x\x82\xA0y\x81\x40z");
            // Ends in 0x81, which is a cut lead byte in code page 932 but an ordinary character in
            // single-byte mode, so the append starts at different places in the two passes.
            put(32, "ab\x81");
            put(64, "cd");
            put(96, "head");
            EXPECT_EQ(fi(_fmbsnbcat_(fm(32), fm(0), n)), ni(_mbsnbcat_(um(32), un(0), n)));
            EXPECT_EQ(fi(_fmbsncat_(fm(64), fm(0), n)), ni(_mbsncat_(um(64), un(0), n)));
            EXPECT_EQ(fi(_fmbsnbcpy_(fm(128), fm(0), n)), ni(_mbsnbcpy_(um(128), un(0), n)));
            EXPECT_EQ(fi(_fmbsncpy_(fm(160), fm(0), n)), ni(_mbsncpy_(um(160), un(0), n)));
            EXPECT_EQ(fi(_fmbscat_(fm(96), fm(0))), ni(_mbscat_(um(96), un(0))));
            // The steps build on each other: this copies the text just joined at 96, which the
            // fills below then change.
            EXPECT_EQ(fi(_fmbscpy_(fm(192), fm(96))), ni(_mbscpy_(um(192), un(96))));
            EXPECT_EQ(fi(_fmbsnbset_(fm(96), 0x82A0, n)), ni(_mbsnbset_(um(96), 0x82A0, n)));
            EXPECT_EQ(fi(_fmbsnset_(fm(192), 0x82A0, n)), ni(_mbsnset_(um(192), 0x82A0, n)));
            // Comes after the calls that read the text at 0 as their source.
            EXPECT_EQ(fi(_fmbsrev_(fm(0))), ni(_mbsrev_(um(0))));
            EXPECT_EQ(fi(_fmbsset_(fm(32), '=')), ni(_mbsset_(um(32), '=')));
            expect_same_memory();
        }
        // 0xE9 is a character of its own in single-byte mode, but has a lead byte's value in code
        // page 932, where the blank behind it is no trail byte.
        put(0, "Mixed Case \xE9 and \x82\xA0 text");
        EXPECT_EQ(fi(_fmbsupr_(fm(0))), ni(_mbsupr_(um(0))));
        expect_same_memory();
        EXPECT_EQ(fi(_fmbslwr_(fm(0))), ni(_mbslwr_(um(0))));
        expect_same_memory();
    });
}

// Long enough to go through the near buffer in several pieces: the pieces
// must join up to exactly the near form's result, with double-byte
// characters (one of them at bytes 255 and 256) kept whole.
TEST_P(MbFar, CaseOfLongStrings) {
    in_each_code_page([&] {
        std::string text;
        while (text.size() < 500) text += "ab\x82\xA0" "c";
        // The text repeats five bytes, so offset 255 is the start of a group and this replaces its
        // "ab", leaving the characters around it whole. The trail byte 0x61 is also the letter a:
        // if a piece ended between the two bytes, upper-casing could turn 0x8361 into 0x8341.
        text.replace(255, 2, "\x83\x61");
        put(0, text.c_str());
        _fmbsupr_(fm(0));
        _mbsupr_(um(0));
        expect_same_memory();
    });
}

TEST_P(MbFar, DuplicatesAndTokens) {
    in_each_code_page([&] {
        // Placed again for each code page, because the tokenizers write NULs into it.
        put(0, "x\x81\x43y,,z");
        put(32, ",\x81\x43");
        brt::_far_ptr d = _fmbsdup_(fm(0));
        // A far null has both offset and selector zero.
        ASSERT_FALSE(!d._off && !d._sel);
        // The next two lines depend on this: with the data selector, the offset alone works as an
        // ordinary pointer for the comparison and for free_.
        EXPECT_EQ(d._sel, far_test::data_selector());
        EXPECT_STREQ(static_cast<char *>(d._off), nm(0));
        free_(d._off);

        auto *td = brt_thread();
        U *saved_near = td->mbstok_pos;
        long far_tokens[4], near_tokens[4];
        far_tokens[0] = fi(_fmbstok_(fm(0), fm(32)));
        // A far null continues the far tokenizer. The text has three tokens in either code page,
        // so the fourth call meets the end.
        for (int i = 1; i < 4; ++i) far_tokens[i] = fi(_fmbstok_(brt::_far_ptr{nullptr, 0}, fm(32)));
        EXPECT_EQ(td->mbstok_pos, saved_near);  // the far tokenizer keeps its own position
        // Runs after the position check above, since this call moves the near position itself.
        near_tokens[0] = ni(_mbstok_(um(0), un(32)));
        for (int i = 1; i < 4; ++i) near_tokens[i] = ni(_mbstok_(nullptr, un(32)));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(far_tokens[i], near_tokens[i]) << i;
        expect_same_memory();
    });
}

INSTANTIATE_TEST_SUITE_P(Selectors, MbFar, ::testing::Values(false, true));

}  // namespace
