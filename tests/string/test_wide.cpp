// The wide-string functions under both their names: differences as
// results, the folding rule below 256, the _u forms' 16-bit character
// argument, linear sets, and strings flush against a faulting page.
#include <string>
#include "brt_api.h"
#include "string_test.h"

namespace {

TEST(Wide, BothNamesAreOneFunction) {
    const wchar_t *s = L"twin";
    EXPECT_EQ(wcslen_(s), 4u);
    EXPECT_EQ(_ustrlen_(s), 4u);
    wchar_t buf[8];
    // The copy made under one name is compared and the result checked, so buf must hold the text
    // and its terminator.
    EXPECT_EQ(_ustrcpy_(buf, s), buf);
    EXPECT_EQ(_ustrcmp_(buf, s), 0);
    EXPECT_EQ(wcsicmp_(L"AbC", L"aBc"), 0);
    EXPECT_EQ(wcscmpi_(L"AbC", L"aBd"), 'c' - 'd');
    EXPECT_EQ(_ustricmp_(L"AbC", L"aBd"), 'c' - 'd');
}

TEST(Wide, ComparisonsGiveTheDifference) {
    EXPECT_EQ(wcscmp_(L"a", L"b"), -1);
    // The distance of two is what separates a difference from a plain sign; the line above would
    // pass with either.
    EXPECT_EQ(wcscmp_(L"a", L"c"), -2);
    const wchar_t hi[] = {0xFFFF, 0};
    // The result is 65438. Units read as signed 16-bit values would give -1 - 97 = -98 and turn
    // the order round.
    EXPECT_EQ(wcscmp_(hi, L"a"), 0xFFFF - 'a') << "units are unsigned";
    EXPECT_EQ(wcscoll_(L"ab", L"a"), 'b');
    EXPECT_EQ(wcsncmp_(L"abcx", L"abcy", 3), 0);
    EXPECT_EQ(wcsncmp_(L"abcx", L"abcy", 4), 'x' - 'y');
    EXPECT_EQ(wcsncmp_(L"a", L"b", 0), 0);
}

TEST(Wide, FoldingOnlyWhenBothUnitsAreBelow256) {
    const wchar_t l_stroke_upper[] = {0x0141, 0}, l_stroke_lower[] = {0x0161, 0};
    EXPECT_NE(wcsicmp_(l_stroke_upper, l_stroke_lower), 0);
    // The units differ by 0x20, like a letter and its other case, and 0x41 is the low byte of the
    // first. Neither may lead to folding, so the result stays -32.
    EXPECT_EQ(wcsicmp_(l_stroke_upper, l_stroke_lower), 0x141 - 0x161);
    EXPECT_EQ(wcsicmp_(L"A", L"a"), 0);
    const wchar_t big[] = {0x0161, 0};
    // Unfolded, the result is 0x41 - 0x161 = -288; with 'A' folded it would be -256.
    EXPECT_EQ(wcsicmp_(L"A", big), 'A' - 0x161) << "'A' is not folded against a unit of 256 or more";
    EXPECT_EQ(wcsicmp_(L"\xC9", L"\xE9"), 0xC9 - 0xE9) << "only ASCII letters fold";
    EXPECT_EQ(wcsnicmp_(L"HELLOx", L"helloy", 5), 0);
    EXPECT_EQ(wcsnicmp_(L"HELLOx", L"helloY", 6), 'x' - 'y');
    EXPECT_EQ(_ustrnicmp_(L"A", L"b", 0), 0);
}

TEST(Wide, CharacterArguments) {
    const wchar_t s[] = L"abcabc";
    EXPECT_EQ(wcschr_(s, L'c'), s + 2);
    EXPECT_EQ(wcsrchr_(s, L'c'), s + 5);
    EXPECT_EQ(wcschr_(s, 0), s + 6);
    EXPECT_EQ(wcsrchr_(s, 0), s + 6);
    EXPECT_EQ(wcschr_(s, L'z'), nullptr);
    // Only the low 16 bits of the argument count, which leaves 'b'. _wmemchr_ differs here, as it
    // compares the whole int.
    EXPECT_EQ(_ustrchr_(s, 0x10000 | 'b'), s + 1) << "bits 16 to 31 cleared";
    EXPECT_EQ(_ustrrchr_(s, 0xFFFF0000 | 'b'), s + 4);
    // With the upper bits cleared the argument is 0, so the search finds the terminator at index
    // 6.
    EXPECT_EQ(_ustrchr_(s, 0x10000), s + 6);
    wchar_t t[] = L"wxyz";
    EXPECT_EQ(_ustrset_(t, 0x20000 | 'q'), t);
    EXPECT_EQ(wcscmp_(t, L"qqqq"), 0);
    EXPECT_EQ(wcsset_(t, 0x263A), t);
    EXPECT_EQ(t[3], 0x263A);
    EXPECT_EQ(wcsnset_(t, L'n', 2), t);
    EXPECT_EQ(t[1], L'n');
    EXPECT_EQ(t[2], 0x263A);
    // The count of 50 is far beyond the four units, so the terminator has to end the fill.
    wcsnset_(t, L'm', 50);
    EXPECT_EQ(wcscmp_(t, L"mmmm"), 0);
}

TEST(Wide, CopiesSearchesAndSets) {
    wchar_t buf[16];
    wmemset(buf, L'x', 16);
    EXPECT_EQ(wcsncpy_(buf, L"ab", 5), buf);
    // Twelve bytes are six units: two letters, three units of padding and the first 'x' beyond the
    // count.
    EXPECT_EQ(std::memcmp(buf, L"ab\0\0\0x", 12), 0) << "padded up to n";
    wcscpy_(buf, L"ab");
    EXPECT_EQ(wcscat_(buf, L"cd"), buf);
    EXPECT_EQ(wcsncat_(buf, L"efgh", 2), buf);
    EXPECT_EQ(wcscmp_(buf, L"abcdef"), 0);
    wcsncat_(buf, L"zz", 0);
    EXPECT_EQ(wcscmp_(buf, L"abcdef"), 0);
    wmemset(buf, L'x', 16);
    EXPECT_EQ(wcsxfrm_(buf, L"abc", 2), 3u);
    // Two units were written and no terminator, though the result is the full length, 3.
    EXPECT_EQ(buf[2], L'x');

    const wchar_t *h = L"aaaaab, aab";
    EXPECT_EQ(wcsstr_(h, L""), h);
    EXPECT_EQ(wcsstr_(h, L"b"), h + 5);
    // The text starts with five times 'a', so the first tries fail on their third unit and the
    // search must advance by one each time to reach index 3.
    EXPECT_EQ(wcsstr_(h, L"aab"), h + 3);
    EXPECT_EQ(wcsstr_(h, L" aab"), h + 7);
    // Both places where "aab" occurs are tried and fail on the fourth unit, one against ',' and
    // one against the terminator.
    EXPECT_EQ(wcsstr_(h, L"aabb"), nullptr);
    const wchar_t u[] = {0x4E00, 0x4E01, 0x4E02, 0};
    const wchar_t v[] = {0x4E01, 0x4E02, 0};
    EXPECT_EQ(wcsstr_(u, v), u + 1);

    // Linear sets: units above 255 are members as themselves.
    const wchar_t set[] = {0x0141, L' ', 0};
    const wchar_t str[] = {0x0141, L' ', 0x0041, 0x0142, 0};
    EXPECT_EQ(wcsspn_(str, set), 2u);
    // 0x0141 has the low byte of 'A'. A set looked up by that byte alone would stop at index 0
    // instead of 2.
    EXPECT_EQ(wcscspn_(str, L"A"), 2u);
    EXPECT_EQ(wcspbrk_(str, L"A"), str + 2);
    EXPECT_EQ(wcspbrk_(str, L"Z"), nullptr);
    EXPECT_EQ(wcsspnp_(str, set), str + 2);
    // All units are in the set, so there is no first unit outside it and the result is null, not
    // the terminator's address.
    EXPECT_EQ(wcsspnp_(L"  ", L" "), nullptr);
    EXPECT_EQ(wcscspn_(L"abc", L""), 3u);
}

TEST(Wide, InPlaceAndDuplicates) {
    // 0x0141 would change if only its low byte were tested for a letter, and '[' follows directly
    // after 'Z', so it checks the upper end of the range.
    wchar_t s[] = {L'A', 0x00C9, L'z', 0x0141, L'[', 0};
    EXPECT_EQ(wcslwr_(s), s);
    const wchar_t lower[] = {L'a', 0x00C9, L'z', 0x0141, L'[', 0};
    EXPECT_EQ(wcscmp_(s, lower), 0) << "only ASCII letters change";
    EXPECT_EQ(wcsupr_(s), s);
    const wchar_t upper[] = {L'A', 0x00C9, L'Z', 0x0141, L'[', 0};
    EXPECT_EQ(wcscmp_(s, upper), 0);
    EXPECT_EQ(wcsrev_(s), s);
    const wchar_t rev[] = {L'[', 0x0141, L'Z', 0x00C9, L'A', 0};
    EXPECT_EQ(wcscmp_(s, rev), 0);
    for (auto dup : {wcsdup_, _ustrdup_}) {
        wchar_t *p = dup(s);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(wcscmp_(p, s), 0);
        EXPECT_NE(p, s);
        free_(p);
    }
    const std::wstring twenty(20, L'w');
    for (auto dup : {wcsdup_, _ustrdup_}) {
        wchar_t *p = dup(twenty.c_str());
        ASSERT_NE(p, nullptr);
        // Twenty units and the terminator need 21 * 2 = 42 bytes. A size counted in characters
        // would be half of that.
        EXPECT_GE(_msize_(p), 21 * sizeof(wchar_t)) << "wide text and terminator";
        EXPECT_EQ(wcscmp_(p, twenty.c_str()), 0);
        // The heap is checked after the copy and before the block is released, while damage from
        // writing past its end can still be found.
        EXPECT_EQ(_heapchk_(), 0) << "_HEAPOK";
        free_(p);
    }
}

TEST(Wide, StringsFlushAgainstAFaultingPage) {
    Fenced f, g;
    on_each_path([&] {
        for (size_t n : {0, 1, 2, 7, 8, 9, 15, 16, 17, 63, 64, 65, 300}) {
            std::wstring t(n, L'k');
            // The fill from the constructor is replaced by units from 0x100 up to 0x100 + 299 * 7
            // = 2349. None is zero or 'k', so the lengths hold and the two span checks below give
            // 0 and n.
            for (size_t i = 0; i < n; ++i) t[i] = static_cast<wchar_t>(0x100 + i * 7);
            wchar_t *s = f.wide_at_end(t.c_str());
            wchar_t *o = g.wide_at_end(t.c_str());
            ASSERT_EQ(wcslen_(s), n);
            ASSERT_EQ(wcschr_(s, 0), s + n);
            ASSERT_EQ(wcsrchr_(s, 0), s + n);
            ASSERT_EQ(wcscmp_(s, o), 0);
            ASSERT_EQ(wcsicmp_(s, o), 0);
            // The count goes five units beyond the text, so the comparison must end at the common
            // terminator or run into the fence.
            ASSERT_EQ(wcsncmp_(s, o, n + 5), 0);
            ASSERT_EQ(wcsstr_(s, o), s);
            ASSERT_EQ(wcsspn_(s, L"k"), 0u);
            ASSERT_EQ(wcscspn_(s, L"k"), n);
            ASSERT_EQ(_wmemchr_(s, 0, 1000), s + n);
            // The destination is the last n + 1 units before the end of g, the room for the text
            // and its terminator. Writing there replaces what g held, and o is not read again.
            wchar_t *d = reinterpret_cast<wchar_t *>(g.end()) - (n + 1);
            ASSERT_EQ(wcscpy_(d, s), d);
            ASSERT_EQ(wcsncpy_(d, s, n + 1), d);
            ASSERT_EQ(wcsxfrm_(d, s, n + 1), n);
            ASSERT_EQ(_wmemcmp_(d, s, n + 1), 0);
            // These calls change s, so they come after every check that needs its original text.
            // For n = 0 they leave only the terminator, and wcsspnp_ still gives null.
            wcsrev_(s);
            wcsset_(s, L'q');
            ASSERT_EQ(wcsspnp_(s, L"q"), nullptr);
        }
    });
}

}  // namespace
