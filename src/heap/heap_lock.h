// The heap lock: recursive, and taken inline (an owner test and one
// exchange), since malloc and free take it on every call. Its holds are
// short, so a thread that finds it taken spins, and then yields, until it
// is free, instead of sleeping on an event: no wait object is involved,
// and releasing it is a plain store.
#pragma once
#include "core/teb.h"
#include "win32/win32.h"

namespace brt::heap {

struct lock_word {
    volatile LONG taken;
    DWORD owner;  // the owning thread's id, 0 when free
    int count;    // the owner's recursion depth
};
extern lock_word heap_lock;

void wait_for_heap_lock();

__attribute__((always_inline)) inline void acquire_heap_lock() {
    DWORD me = teb::thread_id();
    if (heap_lock.owner == me) {
        ++heap_lock.count;
        return;
    }
    if (__atomic_exchange_n(&heap_lock.taken, 1, __ATOMIC_ACQUIRE)) wait_for_heap_lock();
    heap_lock.owner = me;
    heap_lock.count = 1;
}

__attribute__((always_inline)) inline void release_heap_lock() {
    if (heap_lock.count == 0 || --heap_lock.count != 0) return;
    heap_lock.owner = 0;
    __atomic_store_n(&heap_lock.taken, 0, __ATOMIC_RELEASE);
}

struct heap_guard {
    heap_guard() { acquire_heap_lock(); }
    ~heap_guard() { release_heap_lock(); }
    heap_guard(const heap_guard &) = delete;
};

}  // namespace brt::heap
