// A long random sequence of heap calls checked against a shadow model:
// every live block keeps its contents, no two blocks overlap, pointers are
// multiples of 8, _msize fits the request, and the statistics agree with a
// walk of the arenas.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <vector>
#include "brt_api.h"
#include "heap_walk.h"

namespace {

struct shadow_block {
    unsigned char *p;
    size_t n;
    unsigned char fill;
};

void fill(shadow_block &b) { std::memset(b.p, b.fill, b.n); }

bool intact(const shadow_block &b) {
    for (size_t i = 0; i < b.n; ++i)
        if (b.p[i] != b.fill) return false;
    return true;
}

size_t random_size(std::mt19937 &rng) {
    switch (rng() % 10) {
    case 0: return 1 + rng() % 8;
    case 1: return 2000 + rng() % 30000;
    case 2: return 40000 + rng() % 100000;
    default: return 1 + rng() % 300;
    }
}

TEST(HeapRandomTest, ShadowModel) {
    std::mt19937 rng(20261221);
    std::vector<shadow_block> live;
    unsigned char next_fill = 1;
    auto add = [&](void *p, size_t n) {
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
        ASSERT_GE(_msize_(p), n);
        ASSERT_LT(_msize_(p), n + 20);
        live.push_back({static_cast<unsigned char *>(p), n, next_fill++});
        if (!next_fill) next_fill = 1;
        fill(live.back());
    };
    for (int step = 0; step < 60000; ++step) {
        unsigned op = rng() % 100;
        if (live.empty() || op < 40) {
            size_t n = random_size(rng);
            if (rng() % 8 == 0) {
                auto *p = static_cast<unsigned char *>(calloc_(1, n));
                ASSERT_NE(p, nullptr);
                for (size_t i = 0; i < n; ++i) ASSERT_EQ(p[i], 0) << "calloc clears";
                add(p, n);
            } else {
                add(malloc_(n), n);
            }
        } else {
            size_t i = rng() % live.size();
            shadow_block b = live[i];
            ASSERT_TRUE(intact(b)) << "block " << (void *)b.p << " lost its contents at step " << step;
            if (op < 75) {
                free_(b.p);
                live[i] = live.back();
                live.pop_back();
            } else if (op < 90) {
                size_t n = random_size(rng);
                auto *q = static_cast<unsigned char *>(realloc_(b.p, n));
                ASSERT_NE(q, nullptr);
                for (size_t k = 0; k < std::min(n, b.n); ++k) ASSERT_EQ(q[k], b.fill) << "realloc kept";
                live[i] = {q, n, b.fill};
                fill(live[i]);
            } else {
                size_t n = random_size(rng);
                if (_expand_(b.p, n)) {
                    live[i].n = n;
                } else {
                    ASSERT_GE(_msize_(b.p), b.n) << "a failed _expand never shrinks";
                }
                ASSERT_GE(_msize_(b.p), live[i].n);
                fill(live[i]);
            }
        }
        if (step % 5000 == 4999) {
            std::map<uintptr_t, size_t> spans;
            for (auto &b : live) spans[reinterpret_cast<uintptr_t>(b.p)] = _msize_(b.p);
            uintptr_t end = 0;
            for (auto [start, size] : spans) {
                ASSERT_GE(start, end) << "blocks overlap";
                end = start + size;
            }
            for (auto &b : live) ASSERT_TRUE(intact(b));
            if (!live.empty()) {
                settle_heap();
                heap_totals t = walk_heap(live[0].p);
                ASSERT_EQ(_memavl_(), t.avail);
                ASSERT_EQ(_memmax_(), t.max);
                ASSERT_EQ(_freect_(24), t.fit_count(24));
            }
        }
    }
    for (auto &b : live) {
        ASSERT_TRUE(intact(b));
        free_(b.p);
    }
}

}  // namespace

namespace {

// The first free block of at least r bytes in address order over every
// arena, or null: where malloc must place a request of r bytes.
const heap_block *first_fit(const void *any, unsigned r) {
    auto *a = const_cast<heap_arena *>(arena_of(any));
    while (a->prev) a = a->prev;
    for (; a; a = a->next)
        for (heap_block *b = a->sentinel_next; b != a->sentinel(); b = b->next)
            if (b->size >= r) return b;
    return nullptr;
}

// malloc of n bytes into *p, which must be the first fit of the arenas
// as they are (the cache emptied first, so the request reaches the heap).
void malloc_at_first_fit(const void *anchor, size_t n, int step, void **p) {
    unsigned r = std::max(16u, ((unsigned)n + 11) & ~7u);
    settle_heap();
    const heap_block *want = first_fit(anchor, r);
    *p = malloc_(n);
    ASSERT_NE(*p, nullptr);
    if (want) ASSERT_EQ(static_cast<const void *>(want), static_cast<char *>(*p) - 4) << "step " << step;
}

TEST(HeapRandomTest, MallocTakesTheFirstFitInAddressOrder) {
    std::mt19937 rng(4242);
    std::vector<void *> live;
    void *anchor = malloc_(8);
    for (int step = 0; step < 4000; ++step) {
        if (live.empty() || rng() % 100 < 55) {
            size_t n = rng() % 4 == 0 ? 1 + rng() % 3000 : 1 + rng() % 200;
            void *p = nullptr;
            malloc_at_first_fit(anchor, n, step, &p);
            if (HasFatalFailure()) return;
            live.push_back(p);
        } else {
            size_t i = rng() % live.size();
            free_(live[i]);
            live[i] = live.back();
            live.pop_back();
        }
    }
    settle_heap();
    walk_heap(anchor);
    for (void *p : live) free_(p);
    free_(anchor);
}

}  // namespace

namespace {

// The index behind the first fit must follow every way the free blocks
// change: _expand cutting and absorbing the blocks after a block,
// realloc, _heapset filling free space, and _heapmin giving whole arenas
// back (after which a pointer into a released arena lies in no arena).
TEST(HeapRandomTest, FirstFitHoldsThroughExpandReallocAndMaintenance) {
    std::mt19937 rng(777);
    std::vector<void *> live;
    void *anchor = malloc_(8);
    auto size = [&] { return rng() % 5 == 0 ? 1 + rng() % 40000 : 1 + rng() % 300; };
    for (int step = 0; step < 6000; ++step) {
        unsigned op = rng() % 100;
        if (live.empty() || op < 45) {
            void *p = nullptr;
            malloc_at_first_fit(anchor, size(), step, &p);
            if (HasFatalFailure()) return;
            live.push_back(p);
            continue;
        }
        size_t i = rng() % live.size();
        if (op < 75) {
            free_(live[i]);
            live[i] = live.back();
            live.pop_back();
        } else if (op < 85) {
            _expand_(live[i], size());
        } else if (op < 95) {
            void *q = realloc_(live[i], size());
            ASSERT_NE(q, nullptr);
            live[i] = q;
        } else if (op < 98) {
            ASSERT_EQ(_heapset_(0xA5), 0) << "step " << step;
        } else {
            // Give back what can go; a freed arena must leave the index
            // with it (a stale pointer into it is then ignored).
            size_t big = 200000 + rng() % 100000;
            char *p = static_cast<char *>(malloc_(big));
            ASSERT_NE(p, nullptr);
            free_(p);
            ASSERT_EQ(_heapmin_(), 0);
            MEMORY_BASIC_INFORMATION m;
            if (VirtualQuery(p, &m, sizeof m) && m.State == MEM_FREE) free_(p);
        }
        if (step % 500 == 499) {
            settle_heap();
            walk_heap(anchor);
            ASSERT_EQ(_heapchk_(), 0) << "step " << step;
        }
    }
    for (void *p : live) free_(p);
    settle_heap();
    walk_heap(anchor);
    free_(anchor);
}

}  // namespace
