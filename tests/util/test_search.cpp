// bsearch, lfind and lsearch: found and missing keys, duplicates, empty
// and one-element arrays, and the number of comparisons.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>
#include "brt_api.h"

namespace {

// Counts comparisons since the last reset; a test zeroes it just before the call it measures.
unsigned long calls;
int compare_ints(const void *a, const void *b) {
    ++calls;
    int x = *static_cast<const int *>(a), y = *static_cast<const int *>(b);
    // Yields -1, 0 or 1 without subtracting the values, which could overflow for distant ints.
    return (x > y) - (x < y);
}

TEST(Bsearch, FindsEveryElementAndNoMissingKey) {
    for (size_t n = 1; n <= 40; ++n) {
        std::vector<int> v(n);
        // Holds the odd numbers 1 to 2n - 1, so an even key falls before, between or after the
        // elements, and an odd key sits at index key / 2: 5 is v[2].
        for (size_t i = 0; i < n; ++i) v[i] = static_cast<int>(2 * i + 1);
        // Halving bounds the work: n = 40 allows 6 + 1 = 7 comparisons, n = 1 just one.
        unsigned long limit = static_cast<unsigned long>(std::ceil(std::log2(double(n)))) + 1;
        for (int key = 0; key <= static_cast<int>(2 * n + 1); ++key) {
            calls = 0;
            auto *p = static_cast<int *>(bsearch_(&key, v.data(), n, sizeof(int), compare_ints));
            // The upper bound excludes the last key, 2n + 1, which is odd but lies past the end.
            if (key % 2 && key < static_cast<int>(2 * n))
                EXPECT_EQ(p, &v[key / 2]) << "n=" << n << " key=" << key;
            else
                EXPECT_EQ(p, nullptr) << "n=" << n << " key=" << key;
            EXPECT_LE(calls, limit) << "n=" << n << " key=" << key;
        }
    }
}

TEST(Bsearch, EmptyOneAndEqualElements) {
    int key = 5, one = 5, other = 6;
    calls = 0;
    // The key equals the element in memory, so only the zero count can keep it from being found.
    EXPECT_EQ(bsearch_(&key, &one, 0, sizeof(int), compare_ints), nullptr);
    EXPECT_EQ(calls, 0u);
    EXPECT_EQ(bsearch_(&key, &one, 1, sizeof(int), compare_ints), &one);
    EXPECT_EQ(calls, 1u);
    EXPECT_EQ(bsearch_(&key, &other, 1, sizeof(int), compare_ints), nullptr);

    // Any of a run of equal elements will do.
    int runs[] = {1, 3, 3, 3, 3, 3, 8, 9};
    key = 3;
    auto *p = static_cast<int *>(bsearch_(&key, runs, 8, sizeof(int), compare_ints));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(*p, 3);

    // Elements of an odd size.
    char bytes[] = "aaabbbcccdddeee";
    char want[] = "ddd";
    auto cmp3 = [](const void *a, const void *b) { return std::memcmp(a, b, 3); };
    // "ddd" is element 3, hence byte offset 3 * 3 = 9.
    EXPECT_EQ(bsearch_(want, bytes, 5, 3, cmp3), bytes + 9);
}

TEST(Lfind, FirstMatchOrNull) {
    int v[] = {4, 7, 7, 1};
    unsigned n = 4;
    // 7 stands at indexes 1 and 2, and the linear search must return the earlier one.
    struct Case {
        int key;
        long index;  // -1: not found
    } cases[] = {{4, 0}, {7, 1}, {1, 3}, {9, -1}};
    for (const Case &c : cases) {
        auto *p = static_cast<int *>(lfind_(&c.key, v, &n, sizeof(int), compare_ints));
        EXPECT_EQ(p ? p - v : -1, c.index) << c.key;
        // The count is passed by address, yet lfind_ must leave it as it was, even when the key is
        // missing.
        EXPECT_EQ(n, 4u);
    }
    unsigned none = 0;
    calls = 0;
    EXPECT_EQ(lfind_(&cases[0].key, v, &none, sizeof(int), compare_ints), nullptr);
    EXPECT_EQ(calls, 0u);
}

TEST(Lsearch, AppendsMissingKeys) {
    // lsearch_ appends in place, so the array needs room beyond the n elements in use. The -1
    // entries are spare slots that show how far it wrote.
    int v[6] = {4, 7, 1, -1, -1, -1};
    unsigned n = 3;
    int key = 7;
    EXPECT_EQ(lsearch_(&key, v, &n, sizeof(int), compare_ints), &v[1]);
    EXPECT_EQ(n, 3u);
    key = 9;
    // The missing key goes into slot n, v[3], and the count rises from 3 to 4; v[4] must stay
    // untouched.
    EXPECT_EQ(lsearch_(&key, v, &n, sizeof(int), compare_ints), &v[3]);
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(v[3], 9);
    EXPECT_EQ(v[4], -1);
    // Now present: found where it was put.
    EXPECT_EQ(lsearch_(&key, v, &n, sizeof(int), compare_ints), &v[3]);
    EXPECT_EQ(n, 4u);

    // An empty array takes the key in slot 0, so one element of storage is enough.
    int empty[1] = {0};
    unsigned zero = 0;
    key = 5;
    EXPECT_EQ(lsearch_(&key, empty, &zero, sizeof(int), compare_ints), &empty[0]);
    EXPECT_EQ(zero, 1u);
    EXPECT_EQ(empty[0], 5);
}

}  // namespace
