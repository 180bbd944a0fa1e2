// Per-thread caches of small freed blocks, in front of the heap lock
// (on unless BRIMRT_HEAP_CACHES=0: see enabled below).
//
// free puts a small block in the calling thread's cache instead of the
// heap, and malloc takes a block of the same size from there, neither
// touching the heap lock nor the shared arenas. Most small blocks a
// program frees are soon asked for again in the same size, and the heap
// proper, with its address-ordered free lists and merging at once, costs
// several cache misses per call. A thread gets its cache at its first
// malloc or free that goes through the heap.
//
// A cached block stays allocated as far as the arenas are concerned (bit
// 0 of its size word set) and carries the cached mark (bit 1), so a
// second free of it is ignored and nothing that merges neighbours can
// mistake it for a free block.
//
// Blocks freed by one thread and allocated by another travel between the
// caches in batches through a shared depot, again without the heap lock.
//
// Whatever looks at the heap as a whole drains every cache (and the
// depot) first, so a program sees the heap exactly as it would without
// caches: the walk, the check, the fill, the statistics, _heapmin, a
// malloc that finds no fit (before it grows the heap), and an _expand
// that meets a cached neighbour. A thread's cache is drained when the
// thread ends.
//
// Each cache has its own small lock: its owner takes it around every use
// (never contended but by a drain), a drain under the heap lock takes it
// to empty the cache.
#pragma once
#include "heap/arena.h"
#include "core/teb.h"

namespace brt::heap::thread_cache {

// The largest block size kept in a cache.
constexpr DWORD largest_cached = 512;

// The caches are on unless the program's environment holds
// BRIMRT_HEAP_CACHES=0 when the library starts (configure).
extern bool enabled;
extern DWORD slot;  // each thread's cache record
void configure();

// The library's thread detach: the thread's cache goes back to the heap.
void thread_ending();

// Under the heap lock, at each malloc and free that reaches the heap:
// gives the calling thread its cache at its first.
void join();
inline void join_if_new() {
    if (enabled && !teb::tls_value(slot)) join();
}

// The fast paths. take: a cached block of exactly r bytes (its user
// pointer), or null. put: true when p was cached or is a block already
// freed (ignored); false sends p on to the heap.
void *take(DWORD r);
bool put(void *p);

// Under the heap lock. After a free went through the heap: sends half
// of a full class back.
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
