// Heap statistics: _memavl, _memmax, _freect.
#include <malloc.h>
#include "heap/heap_lock.h"
#include "heap/arena.h"
#include "heap/thread_cache.h"

namespace {
using namespace brt::heap;

template <typename Visit>
void for_each_free_block(Visit visit) {
    for (arena *a = state.first; a; a = a->next)
        for (block *b = a->sentinel_next; b != a->sentinel(); b = b->next) visit(b->size);
}
}  // namespace

extern "C" {

size_t _memavl(void) {
    // The lock comes first: the inspection drains the caches into the arenas under it, and ends
    // before the lock is released.
    brt::heap::heap_guard hold;
    brt::heap::thread_cache::inspection look;
    size_t total = 0;
    // Usable bytes only, 4 off and rounded down to 8: a 24-byte block adds 16.
    for_each_free_block([&](DWORD size) { total += (size - 4) & ~DWORD(7); });
    return total;
}

size_t _memmax(void) {
    brt::heap::heap_guard hold;
    brt::heap::thread_cache::inspection look;
    size_t largest = 0;
    for_each_free_block([&](DWORD size) {
        DWORD usable = (size - 4) & ~DWORD(7);
        if (usable > largest) largest = usable;
    });
    return largest;
}

unsigned int _freect(size_t n) {
    // Beyond this n + 11 wraps in 32 bits, so such a request never reaches request_size.
    if (n > 0xFFFFFFFFu - 11) return 0;
    DWORD r = request_size(n);
    brt::heap::heap_guard hold;
    brt::heap::thread_cache::inspection look;
    unsigned count = 0;
    // Leftovers of separate blocks do not combine: with r = 24, two 40-byte blocks count 2, not 3.
    for_each_free_block([&](DWORD size) { count += size / r; });
    return count;
}

}
