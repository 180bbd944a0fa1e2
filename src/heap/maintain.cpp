// _heapmin and _heapshrink: give every entirely free arena back to the
// operating system. A refused release leaves the arena in the heap.
#include <malloc.h>
#include "heap/heap_lock.h"
#include "heap/arena.h"
#include "heap/thread_cache.h"

extern "C" {

int _heapmin(void) {
    brt::heap::heap_guard hold;
    brt::heap::thread_cache::inspection look;
    brt::heap::release_free_arenas();
    return 0;
}

int _heapshrink(void) { return _heapmin(); }

}
