// A test's view into the heap's arenas: the arena header and block layout
// are fixed, so a test can walk them and check every link.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "brt_api.h"

struct heap_block {
    unsigned size;
    heap_block *prev;
    heap_block *next;
};

struct heap_arena {
    unsigned length;
    heap_arena *prev;
    heap_arena *next;
    heap_block *rover;
    unsigned largest_before_rover;
    unsigned largest_free;
    unsigned allocated_count;
    unsigned free_count;
    unsigned sentinel_size;
    heap_block *sentinel_prev;
    heap_block *sentinel_next;
    heap_block *sentinel() { return reinterpret_cast<heap_block *>(&sentinel_size); }
};

// free keeps a small block in the calling thread's cache, allocated as
// far as the arenas show. Every look at the heap as a whole (here
// _memavl, which leaves the heap's checked mark alone) gives the kept
// blocks back first, so that what a test then reads from the arenas is
// what plain frees leave.
inline void settle_heap() { (void)_memavl_(); }

inline const heap_arena *arena_of(const void *p) {
    MEMORY_BASIC_INFORMATION m;
    if (!VirtualQuery(p, &m, sizeof m)) return nullptr;
    return static_cast<const heap_arena *>(m.AllocationBase);
}

struct heap_totals {
    size_t avail = 0;
    size_t max = 0;
    std::vector<unsigned> free_sizes;
    unsigned fit_count(size_t n) const {
        unsigned r = ((unsigned)n + 11) & ~7u;
        if (r < 16) r = 16;
        unsigned count = 0;
        for (unsigned s : free_sizes) count += s / r;
        return count;
    }
};

// Walks every arena reachable from the one holding `any`, checking the
// physical blocks, the free lists, the counts and the hints; returns the
// free-space totals.
inline heap_totals walk_heap(const void *any) {
    heap_totals t;
    auto *a = const_cast<heap_arena *>(arena_of(any));
    while (a->prev) {
        EXPECT_LT(a->prev, a) << "arenas in ascending address order";
        a = a->prev;
    }
    for (; a; a = a->next) {
        char *base = reinterpret_cast<char *>(a);
        EXPECT_EQ(*reinterpret_cast<unsigned *>(base + a->length), 0xFFFFFFFFu) << "end marker";
        unsigned allocated = 0, free_blocks = 0;
        std::vector<heap_block *> physical_free;
        bool previous_free = false;
        for (char *p = base + 44; p < base + a->length;) {
            auto *b = reinterpret_cast<heap_block *>(p);
            unsigned size = b->size & ~1u;
            EXPECT_GE(size, 16u);
            EXPECT_EQ(size % 8, 0u);
            EXPECT_LE(p + size, base + a->length);
            if (size < 16 || p + size > base + a->length) return t;
            bool is_free = !(b->size & 1);
            EXPECT_FALSE(is_free && previous_free) << "two free neighbours were not merged";
            previous_free = is_free;
            if (is_free) {
                ++free_blocks;
                physical_free.push_back(b);
                EXPECT_LE(size, a->largest_free) << "largest free is an upper bound";
            } else {
                ++allocated;
            }
            p += size;
        }
        EXPECT_EQ(allocated, a->allocated_count);
        EXPECT_EQ(free_blocks, a->free_count);
        // The free list holds exactly the free blocks, in address order.
        std::vector<heap_block *> listed;
        for (heap_block *b = a->sentinel_next; b != a->sentinel(); b = b->next) {
            EXPECT_EQ(b->next->prev, b);
            listed.push_back(b);
            if (listed.size() > physical_free.size()) break;
        }
        EXPECT_EQ(listed, physical_free);
        for (heap_block *b : listed) {
            t.free_sizes.push_back(b->size);
            size_t usable = (b->size - 4) & ~7u;
            t.avail += usable;
            if (usable > t.max) t.max = usable;
        }
    }
    return t;
}
