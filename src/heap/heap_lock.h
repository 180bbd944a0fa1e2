// The heap lock: recursive, and taken inline like the handle locks (an
// owner test and one exchange), since malloc and free take it on every
// call; only a contended lock goes out of line to wait.
#pragma once
#include "core/handle_locks.h"

namespace brt::heap {

extern locks::owner_lock heap_lock;

struct heap_guard {
    heap_guard() { locks::acquire(&heap_lock); }
    ~heap_guard() { locks::release(&heap_lock); }
    heap_guard(const heap_guard &) = delete;
};

}  // namespace brt::heap
