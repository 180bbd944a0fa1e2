// qsort against a reference sort: random and patterned arrays of several
// element sizes and counts, checked for order, for keeping every element
// intact, for calling the comparison only with element addresses, and for
// the number of comparisons.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include "brt_api.h"

namespace {

// What the comparison sees: elements are ordered by their first byte (a
// key with few values gives many equal elements) and then, for sizes of
// two bytes or more, by the rest of the first four bytes; the other bytes
// are payload that must travel with the element.
struct Session {
    const char *base = nullptr;
    size_t n = 0, size = 0;
    unsigned long calls = 0, outside = 0, misaligned = 0;
    bool key_only = false;
};
Session session;

void check_address(const void *p) {
    const char *c = static_cast<const char *>(p);
    if (c < session.base || c >= session.base + session.n * session.size)
        ++session.outside;
    else if ((c - session.base) % session.size)
        ++session.misaligned;
}

int compare(const void *a, const void *b) {
    ++session.calls;
    check_address(a);
    check_address(b);
    size_t k = session.key_only ? 1 : std::min<size_t>(session.size, 4);
    return std::memcmp(a, b, k);
}

enum class Shape { random, few_keys, sorted, reversed, all_equal, organ_pipe };
const char *shape_name(Shape s) {
    static const char *names[] = {"random", "few_keys", "sorted", "reversed", "all_equal", "organ_pipe"};
    return names[static_cast<int>(s)];
}

// n elements of the given size with random payload; the first four bytes
// (or fewer: the key's top bytes) hold a big-endian key following the shape.
std::vector<unsigned char> make_elements(size_t n, size_t size, Shape shape, unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<unsigned char> v(n * size);
    for (auto &b : v) b = static_cast<unsigned char>(gen());
    for (size_t i = 0; i < n; ++i) {
        uint32_t key;
        switch (shape) {
            case Shape::random: key = gen(); break;
            case Shape::few_keys: key = gen() % 3 << 24; break;
            case Shape::sorted: key = static_cast<uint32_t>(i * 0x10001u); break;
            case Shape::reversed: key = static_cast<uint32_t>((n - i) * 0x10001u); break;
            case Shape::all_equal: key = 0x42424242; break;
            case Shape::organ_pipe: key = static_cast<uint32_t>(std::min(i, n - i) << 20); break;
        }
        for (size_t b = 0; b < std::min<size_t>(size, 4); ++b) v[i * size + b] = key >> (24 - 8 * b);
    }
    return v;
}

std::vector<std::string> as_blocks(const unsigned char *p, size_t n, size_t size) {
    std::vector<std::string> out;
    for (size_t i = 0; i < n; ++i) out.emplace_back(reinterpret_cast<const char *>(p + i * size), size);
    return out;
}

// Sorts a copy placed at `offset` bytes past an aligned address and
// checks the result; returns the comparison count.
unsigned long sort_and_check(const std::vector<unsigned char> &input, size_t n, size_t size, size_t offset,
                             bool key_only, const std::string &label) {
    std::vector<uint32_t> storage(input.size() / 4 + 4);
    unsigned char *base = reinterpret_cast<unsigned char *>(storage.data()) + offset;
    if (n) std::memcpy(base, input.data(), input.size());
    session = Session{reinterpret_cast<char *>(base), n, size, 0, 0, 0, key_only};
    qsort_(base, n, size, compare);

    size_t k = key_only ? 1 : std::min<size_t>(size, 4);
    for (size_t i = 1; i < n; ++i)
        if (std::memcmp(base + (i - 1) * size, base + i * size, k) > 0) {
            ADD_FAILURE() << label << ": out of order at " << i;
            break;
        }
    auto before = as_blocks(input.data(), n, size), after = as_blocks(base, n, size);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_TRUE(before == after) << label << ": elements lost or changed";
    // One 4-byte word at an aligned address may be compared through a copy
    // of the pivot; every other call passes elements of the array.
    bool pivot_copied = size == 4 && offset % 4 == 0;
    if (!pivot_copied) EXPECT_EQ(session.outside, 0u) << label;
    EXPECT_EQ(session.misaligned, 0u) << label;
    return session.calls;
}

std::string label_of(size_t n, size_t size, size_t offset, Shape shape) {
    return "n=" + std::to_string(n) + " size=" + std::to_string(size) + " offset=" + std::to_string(offset) +
           " " + shape_name(shape);
}

TEST(Qsort, SortsEveryShapeSizeAndCount) {
    const size_t sizes[] = {1, 3, 4, 8, 12, 100};
    // Around the thresholds of insertion and of the pivot samples, and larger.
    const size_t counts[] = {0, 1, 2, 3, 7, 15, 16, 29, 30, 42, 43, 100, 1000, 5000};
    const Shape shapes[] = {Shape::random, Shape::few_keys, Shape::sorted, Shape::reversed, Shape::all_equal,
                            Shape::organ_pipe};
    unsigned seed = 1;
    for (size_t size : sizes)
        for (size_t n : counts) {
            if (size == 100 && n > 1000) continue;
            for (Shape shape : shapes) {
                auto input = make_elements(n, size, shape, seed++);
                // A base that is not a multiple of 4 takes the byte exchange.
                for (size_t offset : {size_t{0}, size_t{1}}) {
                    unsigned long calls =
                        sort_and_check(input, n, size, offset, shape == Shape::few_keys, label_of(n, size, offset, shape));
                    if (n < 2) EXPECT_EQ(calls, 0u) << label_of(n, size, offset, shape);
                }
            }
        }
}

// Equal keys end in the middle block of one pass; sorted, reversed and
// random arrays need a number of comparisons in proportion to n log n.
TEST(Qsort, ComparisonCounts) {
    struct Case {
        Shape shape;
        size_t n, size;
        double per_n_log_n;  // limit, in comparisons per n log2 n
    } cases[] = {
        {Shape::random, 20000, 4, 1.25},    {Shape::random, 20000, 8, 1.25}, {Shape::random, 5000, 3, 1.25},
        {Shape::sorted, 20000, 4, 1.0},     {Shape::reversed, 20000, 4, 1.25}, {Shape::sorted, 20000, 12, 1.0},
        {Shape::organ_pipe, 20000, 4, 1.2}, {Shape::reversed, 5000, 1, 1.25},
    };
    for (const Case &c : cases) {
        auto input = make_elements(c.n, c.size, c.shape, 99);
        auto label = label_of(c.n, c.size, 0, c.shape);
        unsigned long calls = sort_and_check(input, c.n, c.size, 0, false, label);
        EXPECT_LE(calls, c.per_n_log_n * c.n * std::log2(double(c.n))) << label;
    }
    for (size_t size : {1, 4, 8}) {
        const size_t n = 1000;
        auto input = make_elements(n, size, Shape::all_equal, 5);
        // One pass over the part plus at most twelve for the pivot sample.
        unsigned long calls = sort_and_check(input, n, size, 0, true, label_of(n, size, 0, Shape::all_equal));
        EXPECT_LE(calls, n + 12) << "size " << size;
    }
}

// Plain ints, the common case, with a comparison by value.
int compare_ints(const void *a, const void *b) {
    int x = *static_cast<const int *>(a), y = *static_cast<const int *>(b);
    return (x > y) - (x < y);
}

TEST(Qsort, IntsMatchTheReference) {
    std::mt19937 gen(7);
    for (size_t n : {5, 17, 31, 44, 257, 100000}) {
        std::vector<int> v(n);
        for (int &x : v) x = static_cast<int>(gen() % (n * 2)) - static_cast<int>(n);
        std::vector<int> want = v;
        std::sort(want.begin(), want.end());
        qsort_(v.data(), n, sizeof(int), compare_ints);
        EXPECT_TRUE(v == want) << "n=" << n;
    }
}

}  // namespace

namespace {

// A comparison that never answers 0 breaks the contract, but is common
// enough: the sort must still end, with the array in order.
int never_equal(const void *a, const void *b) {
    return *static_cast<const int *>(a) < *static_cast<const int *>(b) ? -1 : 1;
}

struct sloppy_job {
    std::vector<int> v;
};

DWORD WINAPI run_sloppy(void *arg) {
    auto *job = static_cast<sloppy_job *>(arg);
    qsort_(job->v.data(), job->v.size(), sizeof(int), never_equal);
    return 0;
}

TEST(Qsort, EndsWhenTheComparisonNeverSaysEqual) {
    for (int pattern = 0; pattern < 3; ++pattern) {
        sloppy_job job;
        for (int i = 0; i < 500; ++i) job.v.push_back(pattern == 0 ? 7 : pattern == 1 ? i % 3 : 500 - i);
        HANDLE t = CreateThread(nullptr, 0, run_sloppy, &job, 0, nullptr);
        ASSERT_NE(t, nullptr);
        if (WaitForSingleObject(t, 30000) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "qsort does not end, pattern " << pattern;
            TerminateProcess(GetCurrentProcess(), 3);
        }
        CloseHandle(t);
        EXPECT_TRUE(std::is_sorted(job.v.begin(), job.v.end())) << pattern;
    }
}

}  // namespace
