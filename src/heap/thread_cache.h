// Per-thread caches of small freed blocks, in front of the heap lock
// (on unless BRIMRT_HEAP_CACHES=0: see enabled below).
//
// While more than one thread uses the heap, free puts a small block in
// the calling thread's cache instead of the heap, and malloc takes a block
// of the same size from there, neither touching the heap lock nor the
// shared arenas. A thread counts from its first malloc or free that goes
// through the heap (not the library's own allocations while it attaches
// and detaches): a thread that never uses the heap, such as a helper
// another library starts, leaves a one-thread program's heap as it is. A cached block stays allocated as far as the arenas are
// concerned (bit 0 of its size word set) and carries the cached mark
// (bit 1), so a second free of it is ignored and nothing that merges
// neighbours can mistake it for a free block.
//
// Blocks freed by one thread and allocated by another travel between the
// caches in batches through a shared depot, again without the heap lock.
//
// Whatever looks at the heap as a whole drains every cache (and the
// depot) first, so a
// program sees the heap exactly as it would without caches: the walk, the
// check, the fill, the statistics, _heapmin, a malloc that finds no fit
// (before it grows the heap), and an _expand that meets a cached
// neighbour. A thread's cache is drained when the thread ends, and every
// cache when one thread is left using the heap.
//
// Each cache has its own small lock: its owner takes it around every use
// (never contended but by a drain), a drain under the heap lock takes it
// to empty the cache.
#pragma once
#include "heap/arena.h"
#include "core/teb.h"

namespace brt::heap::thread_cache {

// The largest block size kept in a cache.
constexpr DWORD largest_cached = 256;

// The caches are on unless the program's environment holds
// BRIMRT_HEAP_CACHES=0 when its second thread starts (before that, no
// thread counts).
extern bool enabled;
// The threads that use the heap: each has a cache record in its slot.
extern volatile long live_threads;
extern DWORD slot;
inline bool active() { return enabled && live_threads > 1; }

// The library's thread attach and detach: the heap calls between the
// first two and between the last two are the library's own, which make
// no thread count.
void thread_attaching();
void thread_attached();
void thread_detaching();
void thread_ending();

// Under the heap lock, at each malloc and free that reaches the heap:
// counts the calling thread from its first.
void join();
inline void join_if_new() {
    if (enabled && !teb::tls_value(slot)) join();
}

// The fast paths. take: a cached block of exactly r bytes (its user
// pointer), or null. put: true when p was cached or is a block already
// freed (ignored); false sends p on to the heap.
void *take(DWORD r);
bool put(void *p);

// Under the heap lock. After a malloc of r bytes went through the heap:
// fills the caller's cache with a few more blocks of r bytes.
void refill(arena *a, DWORD r);
// After a free went through the heap: sends half of a full class back.
void note_free(arena *a, DWORD size);
// An arena has left the directory's map (which lets put trust a pointer)
// and is about to go back to the system: waits until no put still looks
// at it.
void arena_leaving();
// Moves every cached block back into the heap; true when any block moved.
bool drain_all();

// While one exists (the heap lock held), every cache is empty and frees
// go to the heap: the inspections of the heap as a whole hold one.
struct inspection {
    inspection();
    ~inspection();
    inspection(const inspection &) = delete;
};

}  // namespace brt::heap::thread_cache
