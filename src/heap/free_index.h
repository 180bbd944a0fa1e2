// An index of each arena's free blocks by address, so that the first fit
// in address order and a freed block's place in the free list are found
// in O(log n) instead of by walking the list.
//
// Block positions lie 8 bytes apart; a bitmap holds one bit per position,
// set where a free block starts, so the free block before any address is
// found from the bits alone, without touching the blocks in between. The
// arena is also cut into buckets by offset, and a max tree (max_tree.h)
// holds the largest free size starting in each bucket, so the first bucket
// with a block of a given size is one descent of the tree; the bucket's
// own bits then lead to its blocks (at most one per 32 bytes, since free
// neighbours are always merged).
//
// The free block that ends the arena, if there is one, stays out of the
// tree: it is the last free block in address order, so it is the first
// fit only when the tree has none, and it is the block that shrinks and
// grows on nearly every allocation and free at the heap's top, which then
// leave the tree alone.
//
// The tree and the bitmap live in the arena's own memory region, right
// after the end marker, so the arena's layout, its header and its blocks
// are exactly as before, and they go back to the system with the arena.
// What every operation reads first (where they are, the tree's root, the
// tail, the directory slot) is kept apart, in a record of one cache line
// per arena found through a map of the address space by 64 KiB, the
// granularity at which the system places its regions: so no two arenas
// share a slot of the map, and the records of all arenas stay in a few
// hot lines.
#pragma once
#include "heap/arena.h"
#include "heap/max_tree.h"

namespace brt::heap::index {

constexpr unsigned bucket_shift = 8;

struct alignas(64) header {
    arena *owner;
    DWORD *tree;    // the largest free size starting in each bucket, and above
    DWORD top;      // the tree's root
    block *tail;    // the free block that ends the arena, or null
    DWORD tail_size;  // its size, or 0
    DWORD slot;     // the arena's place in the arena directory
    bool present;   // in the heap, so arena_at finds it
    DWORD last_granule;  // of the arena's block area
    max_tree::shape shape;
};
static_assert(sizeof(header) == 64);

// Bytes the index of an arena of `length` (the end marker's offset) needs
// after the end marker.
DWORD bytes_for(DWORD length);
// Sets up the empty index of a new arena (the memory after its end marker
// is zeroed); false when no record can be had.
bool init(arena *a);
// Lets arena_at find the arena, or no longer (before it goes back to
// the system); head finds it from init to finish.
void map(arena *a, bool present);
// Gives the record of an arena that went back to the system away.
void finish(arena *a);

extern header *by_granule[65536];
inline unsigned granule(const void *p) { return static_cast<unsigned>(reinterpret_cast<DWORD>(p) >> 16); }
inline header *head(arena *a) { return by_granule[granule(a)]; }

// The arena whose block area holds p (header excluded), or null. Safe
// without the heap lock: the map is read one word at a time, and an arena
// leaves it before it goes back to the system.
inline arena *arena_at(const void *p) {
    header *h = by_granule[granule(p)];
    if (!h || !h->present) return nullptr;
    auto *at = static_cast<const char *>(p);
    auto *base = reinterpret_cast<const char *>(h->owner);
    return at >= base + header_size && at < base + h->owner->length ? h->owner : nullptr;
}

// The arena's place in the arena directory, kept by the directory.
inline DWORD &slot(arena *a) { return head(a)->slot; }

// An upper bound of the arena's largest free block (0 when none), below r
// after a first_fit for r that found nothing.
inline DWORD largest(arena *a) {
    header *h = head(a);
    return h->tail_size > h->top ? h->tail_size : h->top;
}
// The first free block in address order of at least r bytes, or null.
block *first_fit(arena *a, DWORD r);
// The last free block before b in address order, or null.
block *free_before(arena *a, const block *b);

// Keeping the index in step with the free blocks. add: b just became free
// (or, free already, grew in place). remove: b is about to stop being free.
void add(arena *a, block *b);
void remove(arena *a, block *b);
// The free block neu (its size set) took the place of the free block of
// old_size bytes that was at `old`, and ends where that one ended.
void replace(arena *a, const block *old, DWORD old_size, block *neu);

}  // namespace brt::heap::index
