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
// The index lives in the arena's own memory region, right after the end
// marker, so the arena's layout, its header and its blocks are exactly as
// before, and it goes back to the system with the arena.
#pragma once
#include "heap/arena.h"
#include "heap/max_tree.h"

namespace brt::heap::index {

constexpr unsigned bucket_shift = 8;

struct header {
    DWORD buckets;
    DWORD slot;   // the arena's place in the arena directory
    block *tail;  // the free block that ends the arena, or null
    max_tree::shape tree;
    // then, from the next 64-byte boundary, the tree's entries (the
    // largest free size starting in each bucket, and above), then DWORD
    // starts[] (the bitmap)
};

// Bytes the index of an arena of `length` (the end marker's offset) needs.
DWORD bytes_for(DWORD length);
// Sets up the empty index of a new arena (the memory is zeroed).
void init(arena *a);

constexpr DWORD header_bytes = (sizeof(header) + 63) & ~DWORD(63);

inline header *head(arena *a) {
    return reinterpret_cast<header *>(reinterpret_cast<char *>(a) + a->length + 4);
}
inline DWORD *tree_of(header *h) { return reinterpret_cast<DWORD *>(reinterpret_cast<char *>(h) + header_bytes); }

// The arena's place in the arena directory, kept by the directory.
inline DWORD &slot(arena *a) { return head(a)->slot; }

// An upper bound of the arena's largest free block (0 when none); below r
// after a first_fit for r that found nothing.
inline DWORD largest(arena *a) {
    header *h = head(a);
    DWORD top = max_tree::root(tree_of(h), h->tree);
    return h->tail && h->tail->size > top ? h->tail->size : top;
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
