// Freed small blocks kept per thread while several threads run: a block
// must never be lost or handed out twice, every look at the heap must see
// the heap as if nothing were kept, and a thread's end or the return to
// one thread must leave the arenas exactly as plain frees would.
#include <gtest/gtest.h>
#include <windows.h>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>
#include "brt_core.h"
#include "brt_api.h"
#include "heap_walk.h"

namespace {

struct walk_count {
    int result;
    unsigned used, free_blocks;
};

// One full _heapwalk: its final code and the blocks it saw.
walk_count walk_all() {
    brt::_heapinfo info = {};
    walk_count c = {0, 0, 0};
    while ((c.result = _heapwalk_(&info)) == 0) {
        if (info._size % 8 || info._size < 16) return {3, c.used, c.free_blocks};
        if (info._useflag) ++c.free_blocks; else ++c.used;
    }
    return c;
}

HANDLE start(unsigned(__stdcall *fn)(void *), void *arg) {
    return reinterpret_cast<HANDLE>(_beginthreadex_(nullptr, 0, fn, arg, 0, nullptr));
}

void join(HANDLE h) {
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
}

// A second thread that uses the heap, alive while a test needs one. The
// constructor returns once the thread runs, so that its start (which
// allocates) is over before the test looks at the heap.
struct companion {
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE running = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread;
    static unsigned __stdcall wait(void *self) {
        auto *c = static_cast<companion *>(self);
        free_(malloc_(16));
        SetEvent(c->running);
        WaitForSingleObject(c->stop, INFINITE);
        return 0;
    }
    companion() : thread(start(wait, this)) { WaitForSingleObject(running, INFINITE); }
    ~companion() {
        SetEvent(stop);
        join(thread);
        CloseHandle(stop);
        CloseHandle(running);
    }
};

unsigned block_word(void *p) { return static_cast<unsigned *>(p)[-1]; }

bool caches_on() {
    char value[4];
    return !(GetEnvironmentVariableA("BRIMRT_HEAP_CACHES", value, sizeof value) == 1 && value[0] == '0');
}

// A small block freed by a thread stays allocated in the arena, kept for
// that thread, until a look at the whole heap or the thread's end gives
// it back; a large one goes to the heap at once.
struct freed_elsewhere {
    void *p;
    unsigned seen;  // p's low size bits after the free, before the thread ends
};

unsigned __stdcall free_one(void *arg) {
    auto *f = static_cast<freed_elsewhere *>(arg);
    free_(malloc_(16));  // the thread's first heap call gives it its cache
    free_(f->p);
    f->seen = block_word(f->p) & 3;
    return 0;
}

TEST(HeapCacheTest, KeptUntilTheHeapIsLookedAtOrTheThreadEnds) {
    unsigned kept = caches_on() ? 3u : 0u;
    void *p = malloc_(40), *big = malloc_(600);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(big, nullptr);
    free_(p);
    free_(big);
    EXPECT_EQ(block_word(p) & 3, kept) << "kept in this thread's cache";
    EXPECT_EQ(block_word(big) & 3, 0u) << "too large to keep";
    EXPECT_EQ(_heapchk_(), 0);
    EXPECT_EQ(block_word(p) & 3, 0u) << "given back by the check";
    freed_elsewhere f = {malloc_(40), 0};
    p = f.p;
    join(start(free_one, &f));
    EXPECT_EQ(f.seen, kept) << "kept in the freeing thread's cache";
    EXPECT_EQ(block_word(p) & 3, 0u) << "given back when the thread ended";
}

TEST(HeapCacheTest, SecondFreeOfAKeptBlockIsIgnored) {
    companion other;
    void *p = malloc_(32);
    ASSERT_NE(p, nullptr);
    free_(p);
    free_(p);
    void *a = malloc_(32), *b = malloc_(32);
    EXPECT_NE(a, b);
    free_(a);
    free_(b);
    EXPECT_EQ(_heapchk_(), 0);
}

// A thread frees a batch of small blocks (its cache fills) and ends.
unsigned __stdcall free_batch_and_end(void *arg) {
    auto *blocks = static_cast<std::vector<void *> *>(arg);
    for (void *p : *blocks) free_(p);
    for (int i = 0; i < 64; ++i) free_(malloc_(24 + 8 * (i % 8)));
    return 0;
}

TEST(HeapCacheTest, ThreadEndGivesKeptBlocksBack) {
    walk_count before = walk_all();
    ASSERT_EQ(before.result, 4);
    std::vector<void *> blocks;
    for (int i = 0; i < 200; ++i) blocks.push_back(malloc_(8 + 8 * (i % 30)));
    join(start(free_batch_and_end, &blocks));
    // Back to one thread: the arenas, read directly before any heap call,
    // hold no kept block and every count and link is sound.
    walk_heap(blocks[0]);
    walk_count after = walk_all();
    EXPECT_EQ(after.result, 4);
    EXPECT_EQ(after.used, before.used) << "every block allocated was freed";
    EXPECT_EQ(_heapchk_(), 0);
}

TEST(HeapCacheTest, FailingMallocTakesKeptBlocksBack) {
    companion other;
    int was = _heapenable_(0);
    // Use up what the heap has, free it all (the cache keeps some, in
    // sizes the other request does not take), and use it up again: when
    // malloc finally fails, no free block of the failing size may be left
    // anywhere. (A smaller hole may be: a lone kept block of the other
    // size, given back by the failing malloc, fits only that size.)
    std::vector<void *> held;
    size_t failed = 0;
    for (int round = 0; round < 2; ++round) {
        for (;;) {
            size_t n = 200 + 8 * (held.size() % 2);
            void *p = malloc_(n);
            if (!p) {
                failed = n;
                break;
            }
            held.push_back(p);
        }
        ASSERT_GT(held.size(), 40u);
        if (round == 0) {
            for (void *p : held) free_(p);
            held.clear();
        }
    }
    EXPECT_EQ(malloc_(failed), nullptr);
    EXPECT_LT(_memmax_(), failed) << "space stayed hidden in a cache";
    for (void *p : held) free_(p);
    void *big = malloc_(4000);
    EXPECT_NE(big, nullptr);
    free_(big);
    _heapenable_(was);
    EXPECT_EQ(_heapchk_(), 0);
}

TEST(HeapCacheTest, ExpandMeetsAKeptNeighbour) {
    companion other;
    std::vector<void *> spacer;
    // Two neighbours: a then b right after it.
    void *a = nullptr, *b = nullptr;
    for (int i = 0; i < 64 && !b; ++i) {
        auto *x = static_cast<char *>(malloc_(40)), *y = static_cast<char *>(malloc_(40));
        if (y == x + 48 || x == y + 48) {
            a = x < y ? x : y;
            b = x < y ? y : x;
        } else {
            spacer.push_back(x);
            spacer.push_back(y);
        }
    }
    ASSERT_NE(b, nullptr);
    free_(b);  // kept by this thread, still allocated in the arena
    EXPECT_EQ(_expand_(a, 80), a) << "the kept neighbour's space is free space";
    EXPECT_GE(_msize_(a), 80u);
    free_(a);
    for (void *p : spacer) free_(p);
    EXPECT_EQ(_heapchk_(), 0);
}

// Workers allocate, free and reallocate small blocks and pass some to each
// other, while the main thread walks, checks, fills and shrinks the heap.
constexpr int workers = 6;
constexpr int ring = 64;

struct shared_state {
    std::atomic<void *> slots[workers][ring];
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    int steps;
};

// A block's bytes all hold its tag: a block handed out twice is caught
// when its second owner's tag overwrites the first's.
struct tagged {
    unsigned char *p;
    unsigned n;
    unsigned char tag;
};

bool intact(const tagged &t) {
    for (unsigned i = 0; i < t.n; ++i)
        if (t.p[i] != t.tag) return false;
    return true;
}

struct worker_arg {
    shared_state *s;
    int me;
};

unsigned __stdcall churn(void *param) {
    auto *w = static_cast<worker_arg *>(param);
    shared_state *s = w->s;
    unsigned seed = 12345u + 999u * w->me;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    std::vector<tagged> live;
    unsigned char tag = static_cast<unsigned char>(w->me * 40 + 1);
    for (int step = 0; step < s->steps; ++step) {
        unsigned op = next() % 100;
        unsigned n = 1 + next() % 250;
        if (live.size() < 20 || op < 40) {
            auto *p = static_cast<unsigned char *>(malloc_(n));
            if (!p) { ++s->failures; continue; }
            std::memset(p, tag, n);
            live.push_back({p, n, tag});
        } else {
            size_t i = next() % live.size();
            tagged t = live[i];
            live[i] = live.back();
            live.pop_back();
            if (!intact(t)) ++s->failures;
            if (op < 70) {
                free_(t.p);
            } else if (op < 85) {
                auto *q = static_cast<unsigned char *>(realloc_(t.p, n));
                if (!q) { ++s->failures; continue; }
                for (unsigned k = 0; k < (n < t.n ? n : t.n); ++k)
                    if (q[k] != t.tag) { ++s->failures; break; }
                std::memset(q, t.tag, n);
                live.push_back({q, n, t.tag});
            } else {
                // Hand it to another worker, who frees what it finds there.
                std::memset(t.p, 0xEE, t.n);
                int to = static_cast<int>(next() % workers);
                void *old = s->slots[to][next() % ring].exchange(t.p);
                free_(old);
            }
        }
        if (++tag == 0) tag = 1;
    }
    for (auto &t : live) {
        if (!intact(t)) ++s->failures;
        free_(t.p);
    }
    return 0;
}

TEST(HeapCacheTest, InspectionsWhileThreadsAllocateSeeASoundHeap) {
    walk_count before = walk_all();
    ASSERT_EQ(before.result, 4);
    static shared_state s;
    for (auto &row : s.slots)
        for (auto &slot : row) slot = nullptr;
    s.failures = 0;
    s.steps = 40000;
    worker_arg args[workers];
    HANDLE threads[workers];
    for (int i = 0; i < workers; ++i) {
        args[i] = {&s, i};
        threads[i] = start(churn, &args[i]);
        ASSERT_NE(threads[i], nullptr);
    }
    int rounds = 0, bad = 0;
    while (WaitForMultipleObjects(workers, threads, TRUE, 0) == WAIT_TIMEOUT) {
        // Each call sees the whole heap at one moment. (A walk of many
        // calls may step from a block that another thread freed and
        // merged meanwhile, so only that it ends is asked of it.)
        if (_heapchk_() != 0) ++bad;
        walk_all();
        if (_heapset_(0x5A) != 0) ++bad;
        _heapmin_();
        (void)_memavl_();
        ++rounds;
    }
    for (HANDLE h : threads) CloseHandle(h);
    EXPECT_EQ(bad, 0) << "over " << rounds << " rounds";
    EXPECT_GT(rounds, 0);
    EXPECT_EQ(s.failures.load(), 0) << "a block was lost, shared or damaged";
    for (auto &row : s.slots)
        for (auto &slot : row) free_(slot.exchange(nullptr));
    EXPECT_EQ(_heapchk_(), 0);
    walk_count after = walk_all();
    EXPECT_EQ(after.result, 4);
    EXPECT_EQ(after.used, before.used) << "every block allocated was freed";
    void *probe = malloc_(16);
    settle_heap();
    heap_totals t = walk_heap(probe);
    EXPECT_EQ(_memavl_(), t.avail);
    free_(probe);
}

}  // namespace
