// An index of each arena's free blocks by address, so that the first fit
// in address order and a freed block's place in the free list are found
// in O(log n) instead of by walking the list.
//
// The arena is cut into buckets of 256 bytes by offset. For each bucket
// the index keeps the first free block that starts in it, and a max tree
// (max_tree.h) holds the largest free size starting in each bucket. A
// bucket holds at most 8 free blocks (free neighbours are always merged),
// so the blocks of one bucket are walked (small buckets keep those walks,
// which miss the cache, short in a fragmented heap).
//
// The index lives in the arena's own memory region, right after the end
// marker, so the arena's layout, its header and its blocks are exactly as
// before, and it goes back to the system with the arena.
#pragma once
#include "heap/arena.h"

namespace brt::heap::index {

constexpr unsigned bucket_shift = 8;

struct header {
    DWORD leaves;  // a power of two, at least the bucket count
    DWORD buckets;
    DWORD slot;    // the arena's place in the arena directory
    // then DWORD largest[2 * leaves], then block *first[buckets]
};

// Bytes the index of an arena of `length` (the end marker's offset) needs.
DWORD bytes_for(DWORD length);
// Sets up the empty index of a new arena (the memory is zeroed).
void init(arena *a);

// The arena's place in the arena directory, kept by the directory.
DWORD &slot(arena *a);

// An upper bound of the arena's largest free block (0 when none); exact
// after a first_fit that found nothing.
DWORD largest(arena *a);
// The first free block in address order of at least r bytes, or null.
block *first_fit(arena *a, DWORD r);
// The last free block before b in address order, or null.
block *free_before(arena *a, const block *b);

// Keeping the index in step with the free list. add: b was just linked
// into the list (or grew in place). remove: b is still linked but is
// about to leave the list.
void add(arena *a, block *b);
void remove(arena *a, block *b);
// neu took the list place of the free block of old_size bytes that was at
// `old` (now gone from the list): no free block lies between the two.
void replace(arena *a, const block *old, DWORD old_size, block *neu);

}  // namespace brt::heap::index
