// The far forms against the near forms: the same texts in a buffer
// reached through far pointers (the data selector, and a selector of our
// own whose segment starts at the buffer) and in a near buffer.
#include "far_space.h"
#include "jtext_test.h"

namespace {

using namespace jtext_test;

// Each test makes the same call on both buffers at the same offset. Results that are pointers are
// compared as offsets, through fi for far and ni for near, since the addresses themselves differ.
class JFar : public far_test::FarForms {
protected:
    unsigned char *n(size_t i) { return u(nm(i)); }
};

// Texts: mixed single and double-byte characters, full-width letters,
// one ending in a cut lead byte, sets and a substring.
constexpr size_t kText = 0, kCut = 40, kSet = 60, kSub = 80, kOther = 100, kEmpty = 120;

TEST_P(JFar, ReadingFunctions) {
    // The literals are broken before "b" because it is a hex digit and would be read into the
    // escape. The text takes 15 bytes and its terminator, well within the 40 before kCut.
    put(kText, "a\x82\x81" "b\x82\xA0,\x81\x40x\x82\x60\x82\xA0" "b");
    put(kCut, "ab\x82\xA0\x82");
    put(kSet, ",\x81\x40");
    put(kSub, "\x82\xA0" "b");
    put(kOther, "A\x82\x60" "B");
    put(kEmpty, "");
    const size_t texts[] = {kText, kCut, kSet, kSub, kOther, kEmpty};
    for (size_t s : texts) {
        SCOPED_TRACE(s);
        EXPECT_EQ(_fjstrlen_(fm(s)), jstrlen_(n(s)));
        // 20 lies beyond the end of every text, the longest being 15 bytes, so both forms must
        // also agree on an index past the terminator.
        for (size_t i : {0, 1, 2, 3, 6, 20}) {
            EXPECT_EQ(_fnthctype_(fm(s), i), nthctype_(n(s), i)) << i;
            EXPECT_EQ(_fmtob_(fm(s), i), mtob_(n(s), i)) << i;
            EXPECT_EQ(_fbtom_(fm(s), i), btom_(n(s), i)) << i;
            EXPECT_EQ(fi(_fjstradv_(fm(s), i)), ni(jstradv_(n(s), i))) << i;
        }
        // Besides characters that occur, this looks for the terminator, a bare lead byte and
        // 0x1234, whose high byte is no lead byte.
        for (unsigned ch : {0u, unsigned{'b'}, 0x82A0u, 0x8260u, 0x82u, 0x1234u}) {
            EXPECT_EQ(fi(_fjstrchr_(fm(s), ch)), ni(jstrchr_(n(s), ch))) << ch;
            EXPECT_EQ(fi(_fjstrrchr_(fm(s), ch)), ni(jstrrchr_(n(s), ch))) << ch;
        }
        // Every text meets every other and itself, so equal, empty and cut strings appear on both
        // sides.
        for (size_t t : texts) {
            SCOPED_TRACE(t);
            EXPECT_EQ(_fjstrcmp_(fm(s), fm(t)), jstrcmp_(n(s), n(t)));
            EXPECT_EQ(_fjstricmp_(fm(s), fm(t)), jstricmp_(n(s), n(t)));
            for (size_t k : {0, 1, 2, 5}) {
                EXPECT_EQ(_fjstrncmp_(fm(s), fm(t), k), jstrncmp_(n(s), n(t), k)) << k;
                EXPECT_EQ(_fjstrnicmp_(fm(s), fm(t), k), jstrnicmp_(n(s), n(t), k)) << k;
            }
            EXPECT_EQ(fi(_fjstrstr_(fm(s), fm(t))), ni(jstrstr_(n(s), n(t))));
            EXPECT_EQ(_fjstrspn_(fm(s), fm(t)), jstrspn_(n(s), n(t)));
            EXPECT_EQ(_fjstrcspn_(fm(s), fm(t)), jstrcspn_(n(s), n(t)));
            EXPECT_EQ(fi(_fjstrskip_(fm(s), fm(t))), ni(jstrskip_(n(s), n(t))));
            EXPECT_EQ(fi(_fjstrmatch_(fm(s), fm(t))), ni(jstrmatch_(n(s), n(t))));
        }
    }
    // None of the calls above may have changed a byte in either buffer.
    expect_same_memory();
}

TEST_P(JFar, OneCharacter) {
    put(0, "\x82\xA0" "a\x82");
    // The offsets pick a double-byte character, the "a", a lead byte cut off by the terminator,
    // and the terminator itself.
    for (size_t i : {0, 2, 3, 4}) {
        unsigned short near_code = 0;
        EXPECT_EQ(fi(_fjgetmoji_(fm(i), fm(200))), ni(jgetmoji_(n(i), &near_code))) << i;
        unsigned short far_code;
        std::memcpy(&far_code, &far_mem[200], 2);
        EXPECT_EQ(far_code, near_code) << i;
    }
    size_t at = 300;
    for (unsigned code : {0x82A0u, 0x41u, 0x8120u, 0x123482A0u}) {
        long f = fi(_fjputmoji_(fm(at), code));
        EXPECT_EQ(f, ni(jputmoji_(n(at), code))) << code;
        // Each code is written where the last call stopped, so a wrong advance would also shift
        // what follows.
        at = static_cast<size_t>(f);
    }
    // The near calls stored their code in a local variable, so offset 200 was written only in the
    // far buffer. Copying it over lets the full comparison pass on that spot and still catch stray
    // writes elsewhere.
    std::memcpy(&near_mem[200], &far_mem[200], 2);
    expect_same_memory();
}

TEST_P(JFar, ChangingFunctions) {
    const char *source = "a\x82\x81" "b\x82\xA0\x82";
    auto reset = [&] {
        put(0, source);
        put(40, "xy\x82");
        put(100, "\x82\x9A" "cd" "\x82\xA0\x82\x60");
    };
    reset();
    // The target ends in a cut lead byte, so the first byte appended, "a", stands where a trail
    // byte would.
    EXPECT_EQ(fi(_fjstrcat_(fm(40), fm(0))), ni(jstrcat_(n(40), n(0))));
    EXPECT_EQ(fi(_fjstrncat_(fm(40), fm(100), 2)), ni(jstrncat_(n(40), n(100), 2)));
    for (size_t k : {0, 1, 3, 9}) {
        // The targets are at 200, 220, 260 and 380. The 20 bytes kept for each hold even nine
        // double-byte characters, 18 bytes, and a terminator.
        EXPECT_EQ(fi(_fjstrncpy_(fm(200 + 20 * k), fm(0), k)), ni(jstrncpy_(n(200 + 20 * k), n(0), k)));
    }
    expect_same_memory();
    for (unsigned ch : {0x82A0u, unsigned{'z'}}) {
        // The texts are restored for each count because a fill overwrites them. 100 is more than
        // either text holds, and the two-byte filler also meets single bytes and a cut lead byte.
        for (size_t k : {0, 1, 2, 3, 100}) {
            reset();
            EXPECT_EQ(fi(_fjstrnset_(fm(100), ch, k)), ni(jstrnset_(n(100), ch, k)));
            EXPECT_EQ(fi(_fjstrnset_(fm(0), ch, k)), ni(jstrnset_(n(0), ch, k)));
            expect_same_memory();
        }
        reset();
        EXPECT_EQ(fi(_fjstrset_(fm(0), ch)), ni(jstrset_(n(0), ch)));
        EXPECT_EQ(fi(_fjstrset_(fm(100), ch)), ni(jstrset_(n(100), ch)));
        expect_same_memory();
    }
    reset();
    for (size_t s : {0, 40, 100}) {
        EXPECT_EQ(fi(_fjstrrev_(fm(s))), ni(jstrrev_(n(s))));
        EXPECT_EQ(fi(_fjstrupr_(fm(s))), ni(jstrupr_(n(s))));
        // Compared before the lower-casing, which could hide a letter that only one form had
        // raised. Each step works on what the one before it left.
        expect_same_memory();
        EXPECT_EQ(fi(_fjstrlwr_(fm(s))), ni(jstrlwr_(n(s))));
        expect_same_memory();
    }
}

// The far tokenizer keeps its own position: near tokenizing in between
// does not move it, and it splits as the near one does.
TEST_P(JFar, TokensKeepAFarPosition) {
    // Offsets 15 and 16 hold 0x81 0x40, which looks like the second delimiter, but 0x81 0x81 at 14
    // is one character. The second token therefore runs from 10 to the "x" at 17, and the third
    // call finds nothing.
    put(0, ",,alpha,\x81\x40" "beta\x81\x81\x40" "x,");
    put(40, ",\x81\x40");
    char other[] = "p,q";
    std::vector<long> far_tokens, near_tokens;
    far_tokens.push_back(fi(_fjstrtok_(fm(0), fm(40))));
    EXPECT_EQ(at(other, jstrtok_(u(other), u(","))), 0);
    // A null far pointer asks for the next token, as nullptr does in the near form.
    for (int i = 0; i < 3; ++i) far_tokens.push_back(fi(_fjstrtok_(brt::_far_ptr{nullptr, 0}, fm(40))));
    EXPECT_EQ(at(other, jstrtok_(nullptr, u(","))), 2) << "the near position did not move either";
    near_tokens.push_back(ni(jstrtok_(n(0), n(40))));
    for (int i = 0; i < 3; ++i) near_tokens.push_back(ni(jstrtok_(nullptr, n(40))));
    // The tokens start at 2, after two commas, and at 10, after a comma and a double-byte space;
    // -1 stands for null, and asking again after the end gives it again.
    EXPECT_EQ(far_tokens, (std::vector<long>{2, 10, -1, -1}));
    EXPECT_EQ(far_tokens, near_tokens);
    expect_same_memory();
}

INSTANTIATE_TEST_SUITE_P(Selectors, JFar, ::testing::Values(false, true));

}  // namespace
