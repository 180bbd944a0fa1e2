// The near heap as the rest of the library calls it.
#pragma once
#include <stddef.h>

namespace brt::heap {
void *allocate(size_t n);                    // malloc
void *allocate_zeroed(size_t count, size_t size);  // calloc
void *reallocate(void *p, size_t n);         // realloc
void release(void *p);                       // free
}  // namespace brt::heap
