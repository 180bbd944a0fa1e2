// The heap's sizes, alignment, merging, _expand, realloc, growth control
// and statistics.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>
#include "brt_core.h"
#include "brt_api.h"
#include "heap_walk.h"

namespace {

unsigned block_word(void *p) { return reinterpret_cast<unsigned *>(p)[-1]; }

TEST(HeapTest, BlockSizesFollowTheRequestRule) {
    struct { size_t n; size_t usable; } cases[] = {
        {1, 12}, {4, 12}, {12, 12}, {13, 20}, {20, 20}, {21, 28}, {100, 100}, {101, 108}, {4096, 4100},
    };
    for (auto c : cases) {
        // A free block too small to split after the request is handed out
        // whole, so a hole left by start-up (its size depends on the
        // environment) may give more; such blocks are held and the next
        // allocation, made elsewhere, must follow the rule.
        std::vector<void *> whole;
        void *p = malloc_(c.n);
        while (p && _msize_(p) > c.usable && _msize_(p) < c.usable + 16 && whole.size() < 8) {
            whole.push_back(p);
            p = malloc_(c.n);
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(_msize_(p), c.usable) << c.n;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u) << c.n;
        EXPECT_EQ(block_word(p) & 1, 1u) << "allocated bit";
        free_(p);
        for (void *q : whole) free_(q);
    }
}

TEST(HeapTest, RejectedSizesAndNullPointers) {
    brt_errno() = 0;
    EXPECT_EQ(malloc_(0), nullptr);
    EXPECT_EQ(malloc_(4294967253u), nullptr);
    EXPECT_EQ(malloc_(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(calloc_(65536, 65537), nullptr);
    EXPECT_EQ(brt_errno(), 0) << "the heap never sets errno";
    free_(nullptr);
    int outside;
    free_(&outside);  // lies in no arena: ignored
    // realloc of null is malloc: the same block, the same size. (Which
    // block and its exact size depend on what start-up left in the heap;
    // the size rule has its own test.)
    void *p = realloc_(nullptr, 8);
    ASSERT_NE(p, nullptr);
    size_t size = _msize_(p);
    EXPECT_GE(size, 8u);
    free_(p);
    void *q = malloc_(8);
    EXPECT_EQ(q, p);
    EXPECT_EQ(_msize_(q), size);
    p = q;
    EXPECT_EQ(realloc_(p, 0), nullptr);
    settle_heap();
    EXPECT_EQ(block_word(p) & 1, 0u) << "realloc to 0 frees";
}

TEST(HeapTest, DoubleFreeIsIgnored) {
    void *a = malloc_(40);
    void *b = malloc_(40);
    free_(a);
    size_t avail = _memavl_();
    free_(a);
    EXPECT_EQ(_memavl_(), avail);
    free_(b);
}

// Allocates blocks of n bytes until `count` of them lie back to back
// between two more allocated blocks; all stay allocated.
struct block_run {
    std::vector<void *> all;
    size_t first = 0;  // index of the run's first block in `all`
    void *operator[](size_t i) const { return all[first + i]; }
    ~block_run() {
        for (void *p : all) free_(p);
    }
};

void find_run(block_run &run, size_t count, size_t n) {
    // Blocks of the request's own size lie `step` apart. (A block handed
    // out whole from a hole a little larger than the request is bigger, so
    // the first block's size cannot tell.)
    size_t step = std::max<size_t>(16, (n + 11) & ~size_t(7));
    run.all.push_back(malloc_(n));
    while (true) {
        run.all.push_back(malloc_(n));
        size_t k = run.all.size();
        if (k < count + 2) continue;
        bool adjacent = true;
        for (size_t i = k - count - 2; i + 1 < k; ++i)
            adjacent &= static_cast<char *>(run.all[i + 1]) - static_cast<char *>(run.all[i]) ==
                        static_cast<ptrdiff_t>(step);
        if (adjacent) {
            run.first = k - count - 1;
            return;
        }
        ASSERT_LT(k, 10000u) << "no run of adjacent blocks";
    }
}

TEST(HeapTest, AdjacentFreesMergeInAnyOrder) {
    int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (auto &order : orders) {
        block_run run;
        find_run(run, 3, 40);
        void *p[3] = {run[0], run[1], run[2]};
        for (int i : order) {
            free_(p[i]);
            run.all[run.first + i] = nullptr;
        }
        settle_heap();
        EXPECT_EQ(block_word(p[0]), 3u * 48) << "one free block spans all three";
    }
}

TEST(HeapTest, ExpandAbsorbsAFreeBlockOfTheMissingSizePlusEight) {
    block_run run;
    find_run(run, 3, 36);  // blocks of 40
    void *a = run[0];
    free_(run[1]);
    run.all[run.first + 1] = nullptr;
    // Growing a to 72 bytes needs 32 more: the free block of 40 = 32 + 8 is
    // too small to split, so it is absorbed whole.
    EXPECT_EQ(_expand_(a, 68), a);
    EXPECT_EQ(block_word(a), (40u + 40u) | 1);
    EXPECT_EQ(_msize_(a), 76u);
}

TEST(HeapTest, ExpandSplitsALargerFreeBlock) {
    block_run run;
    find_run(run, 4, 36);  // blocks of 40
    void *a = run[0];
    free_(run[1]);
    free_(run[2]);  // one free block of 80 after a
    run.all[run.first + 1] = run.all[run.first + 2] = nullptr;
    EXPECT_EQ(_expand_(a, 44), a);  // needs 8 more: 80 >= 8 + 16, split
    EXPECT_EQ(block_word(a), 48u | 1);
    EXPECT_EQ(block_word(static_cast<char *>(a) + 48), 72u) << "the rest stays free";
}

TEST(HeapTest, ExpandShrinksInPlaceAndFailsWhenBlocked) {
    block_run run;
    find_run(run, 2, 200);
    void *a = run[0];
    std::memset(a, 0x5A, 200);
    EXPECT_EQ(_expand_(a, 500), nullptr) << "followed by an allocated block";
    EXPECT_EQ(_msize_(a), 204u) << "a failure never shrinks the block";
    EXPECT_EQ(_expand_(a, 50), a);
    EXPECT_EQ(_msize_(a), 52u);
    EXPECT_EQ(_expand_(a, 46), a) << "shrinking by less than 16 changes nothing";
    EXPECT_EQ(_msize_(a), 52u);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(static_cast<unsigned char *>(a)[i], 0x5A);
}

TEST(HeapTest, ReallocKeepsContentsAndMoves) {
    settle_heap();  // both blocks come from the heap, the blocker after p
    auto *p = static_cast<unsigned char *>(malloc_(24));
    for (int i = 0; i < 24; ++i) p[i] = static_cast<unsigned char>(i);
    void *blocker = malloc_(16);
    auto *q = static_cast<unsigned char *>(realloc_(p, 5000));
    ASSERT_NE(q, nullptr);
    EXPECT_NE(q, p);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(q[i], i);
    settle_heap();
    EXPECT_EQ(block_word(p) & 1, 0u) << "the old block is freed";
    free_(q);
    free_(blocker);
}

TEST(HeapTest, FailedReallocGivesBackTheFreeBlockItAbsorbed) {
    block_run run;
    find_run(run, 3, 36);  // blocks of 40
    void *a = run[0];
    std::memset(a, 0x3C, 36);
    free_(run[1]);
    run.all[run.first + 1] = nullptr;
    // Growing in place absorbs the free block behind a, still falls short
    // (run[2] is allocated), and with growth off no new block is found.
    EXPECT_EQ(_heapenable_(0), 1);
    EXPECT_EQ(realloc_(a, 8 << 20), nullptr);
    _heapenable_(1);
    EXPECT_EQ(_msize_(a), 36u) << "the block keeps its size";
    EXPECT_EQ(block_word(a), 40u | 1);
    EXPECT_EQ(block_word(static_cast<char *>(a) + 40), 40u) << "the free block is back, free";
    for (int i = 0; i < 36; ++i) ASSERT_EQ(static_cast<unsigned char *>(a)[i], 0x3C);
    EXPECT_EQ(_heapchk_(), 0) << "_HEAPOK";
}

TEST(HeapTest, CallocClears) {
    auto *p = static_cast<unsigned char *>(malloc_(256));
    std::memset(p, 0xFF, 256);
    free_(p);
    auto *q = static_cast<unsigned char *>(calloc_(16, 16));
    ASSERT_NE(q, nullptr);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(q[i], 0);
    free_(q);
}

TEST(HeapTest, GrowthCanBeDisabled) {
    EXPECT_EQ(_heapenable_(0), 1);
    EXPECT_EQ(malloc_(8 << 20), nullptr);
    EXPECT_EQ(_heapenable_(1), 0);
    void *p = malloc_(8 << 20);
    EXPECT_NE(p, nullptr);
    free_(p);
    brt::_curbrk = static_cast<unsigned>(-2);
    EXPECT_EQ(malloc_(9 << 20), nullptr);
    brt::_curbrk = 0;
}

TEST(HeapTest, NewArenaHoldsRequestPlus60RoundedToAPage) {
    EXPECT_EQ(brt::_amblksiz, 32768u) << "set at the end of attach";
    // More than any free block holds (earlier tests may leave large ones),
    // in whole megabytes beyond 200000, which keep the rounding below.
    size_t extra = 0;
    while (200000 + extra <= _memmax_()) extra += 1u << 20;
    void *p = malloc_(200000 + extra);
    ASSERT_NE(p, nullptr);
    const heap_arena *a = arena_of(p);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(reinterpret_cast<const char *>(p) - reinterpret_cast<const char *>(a), 48)
        << "the first block follows the 44-byte header";
    EXPECT_EQ(a->length, 200704u + extra - 4) << "200000 + 60 rounded up to 4096";
    EXPECT_EQ(a->allocated_count, 1u);
    EXPECT_EQ(a->free_count, 1u);
    EXPECT_EQ(a->sentinel_next->size, 200704u - 48 - 200008) << "the remainder stays free";
    free_(p);
}

TEST(HeapTest, StatisticsAgreeWithTheFreeLists) {
    std::vector<void *> live;
    for (int i = 0; i < 200; ++i) live.push_back(malloc_(8 + (i * 37) % 300));
    for (size_t i = 0; i < live.size(); i += 3) free_(live[i]);
    settle_heap();
    heap_totals t = walk_heap(live[1]);
    EXPECT_EQ(_memavl_(), t.avail);
    EXPECT_EQ(_memmax_(), t.max);
    for (size_t n : {1u, 12u, 13u, 40u, 100u, 1000u})
        EXPECT_EQ(_freect_(n), t.fit_count(n)) << n;
    EXPECT_EQ(_freect_(0xFFFFFFFFu), 0u) << "n + 11 overflows";
    for (size_t i = 0; i < live.size(); ++i)
        if (i % 3) free_(live[i]);
}

TEST(HeapTest, SbrkCommitsPagesOutsideTheHeap) {
    brt_errno() = 0;
    EXPECT_EQ(sbrk_(0), reinterpret_cast<void *>(-1));
    EXPECT_EQ(brt_errno(), 9);
    brt_errno() = 0;
    EXPECT_EQ(sbrk_(-5), reinterpret_cast<void *>(-1));
    EXPECT_EQ(brt_errno(), 9);
    auto *p = static_cast<char *>(sbrk_(5000));
    ASSERT_NE(p, reinterpret_cast<char *>(-1));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 4096, 0u);
    p[8191] = 1;  // two pages committed
    free_(p);     // not a heap pointer: ignored
}

}  // namespace
