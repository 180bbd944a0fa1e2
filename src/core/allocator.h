// The near heap's entry points as the library calls them. They are
// declared here, in the core, because the core allocates its own records
// from the heap (thread blocks, lock records, the argument block) and the
// string functions allocate too (strdup), both from below the heap
// subsystem, which defines them (src/heap/heap.cpp).
#pragma once
#include <stddef.h>

namespace brt::heap {
void *allocate(size_t n);                    // malloc
void *allocate_zeroed(size_t count, size_t size);  // calloc
void *reallocate(void *p, size_t n);         // realloc
void release(void *p);                       // free
}  // namespace brt::heap
