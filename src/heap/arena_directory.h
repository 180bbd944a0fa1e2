// The heap's arenas in address order as an array, with a max tree of
// their largest free blocks: the first arena (in address order) with a
// free block of a given size is found by one descent of the tree, however
// many arenas there are. The arena list of the heap state stays as it is;
// this mirrors it.
//
// The arrays come from the operating system, never from the heap.
#pragma once
#include "heap/arena.h"

namespace brt::heap::directory {

// Adds a new arena (false when the directory cannot grow), or takes one
// out before it goes back to the system.
bool insert(arena *a);
void erase(arena *a);
// The arena's largest free block (an upper bound) is now `largest`.
void update(arena *a, DWORD largest);
// The arena whose block area holds p (header excluded), or null; see
// index::arena_at.
arena *find(const void *p);
// The first arena in address order that may hold a free block of at least
// r bytes (its bound says so), or null.
arena *first_fit(DWORD r);

}  // namespace brt::heap::directory
