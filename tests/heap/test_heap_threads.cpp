// Eight threads at once on the heap: mixed malloc, free and realloc with
// content checks. Nothing may be lost or corrupted, and the heap's free
// totals must agree with a walk of the arenas afterwards.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>
#include "brt_core.h"
#include "brt_api.h"
#include "heap_walk.h"

namespace {

// The main thread waits for all the handles in one WaitForMultipleObjects call, which takes at
// most 64.
constexpr int thread_count = 8;
// The suite runs a short churn; BRT_STRESS_STEPS=200000 gives the long one.
int steps_per_thread() {
    const char *steps = std::getenv("BRT_STRESS_STEPS");
    return steps ? std::atoi(steps) : 60000;
}

// Each thread writes only its own element and the main thread reads it after the wait, so plain
// counters need no lock.
struct worker {
    unsigned seed;
    int failures;
    unsigned long bytes_checked;
};

struct live_block {
    unsigned char *p;
    size_t n;
    unsigned char fill;
};

bool intact(const live_block &b) {
    for (size_t i = 0; i < b.n; ++i)
        if (b.p[i] != b.fill) return false;
    return true;
}

unsigned __stdcall churn(void *param) {
    auto *w = static_cast<worker *>(param);
    std::mt19937 rng(w->seed);
    std::vector<live_block> live;
    // The seeds 1000 + 77 * i give each thread a different first byte (232, 53, 130 and so on), so
    // a block shared by two threads is likely to show a foreign byte.
    auto fill = static_cast<unsigned char>(w->seed);
    const int steps = steps_per_thread();
    for (int step = 0; step < steps; ++step) {
        unsigned op = rng() % 100;
        size_t n = rng() % 8 == 0 ? 1000 + rng() % 20000 : 1 + rng() % 200;
        // Allocating while fewer than 50 blocks are live also keeps the vector from being empty
        // when an index is drawn modulo its size below.
        if (live.size() < 50 || op < 45) {
            auto *p = static_cast<unsigned char *>(malloc_(n));
            if (!p || reinterpret_cast<uintptr_t>(p) % 8) {
                ++w->failures;
                continue;
            }
            std::memset(p, fill, n);
            live.push_back({p, n, fill});
        } else {
            size_t i = rng() % live.size();
            // The reference into the vector stays valid because nothing in this branch grows it; a
            // freed entry is overwritten by the last one.
            live_block &b = live[i];
            w->bytes_checked += b.n;
            if (!intact(b)) ++w->failures;
            if (op < 80) {
                free_(b.p);
                b = live.back();
                live.pop_back();
            } else {
                auto *q = static_cast<unsigned char *>(realloc_(b.p, n));
                // A failed realloc leaves the old block allocated, so its entry stays unchanged
                // and is freed at the end.
                if (!q) {
                    ++w->failures;
                    continue;
                }
                // b.n is still the old size here; only the smaller of both sizes has to survive
                // the realloc.
                for (size_t k = 0; k < std::min(n, b.n); ++k)
                    if (q[k] != b.fill) {
                        ++w->failures;
                        break;
                    }
                std::memset(q, b.fill, n);
                b.p = q;
                b.n = n;
            }
        }
        if (++fill == 0) fill = 1;
    }
    for (auto &b : live) {
        if (!intact(b)) ++w->failures;
        free_(b.p);
    }
    return 0;
}

TEST(HeapThreadsTest, EightThreadsChurnWithoutLossOrCorruption) {
    worker workers[thread_count];
    HANDLE threads[thread_count];
    for (int i = 0; i < thread_count; ++i) {
        workers[i] = {1000u + 77u * i, 0, 0};
        threads[i] = reinterpret_cast<HANDLE>(_beginthreadex_(nullptr, 0, churn, &workers[i], 0, nullptr));
        ASSERT_NE(threads[i], nullptr);
    }
    WaitForMultipleObjects(thread_count, threads, TRUE, INFINITE);
    for (int i = 0; i < thread_count; ++i) {
        CloseHandle(threads[i]);
        EXPECT_EQ(workers[i].failures, 0) << "thread " << i;
        // Proves that contents were compared at all: a run of 50 steps or fewer only allocates and
        // fails here.
        EXPECT_GT(workers[i].bytes_checked, 0u);
    }
    // walk_heap needs the address of a block to start from, and the threads have freed all of
    // theirs.
    void *probe = malloc_(16);
    settle_heap();  // what the ended threads handed over is back
    heap_totals t = walk_heap(probe);
    EXPECT_EQ(_memavl_(), t.avail);
    EXPECT_EQ(_memmax_(), t.max);
    EXPECT_EQ(_freect_(30), t.fit_count(30));
    free_(probe);
}

}  // namespace
