// Resource locks. Every lock hook is an empty routine until the multi-thread
// switch binds it to its semaphore record. Order: the stream table lock
// before any handle lock; the heap's own lock (heap/heap_lock.h) is
// innermost.
#pragma once
#include <brimrt.h>
#include "core/handle_locks.h"

namespace brt::locks {

using hook = void (*)();

extern hook lock_streams, unlock_streams;
// The handle locks are not hooks: lock_handle and unlock_handle are
// inline (core/handle_locks.h).
extern hook lock_handle_table, unlock_handle_table;
extern hook lock_thread_list, unlock_thread_list;

void access(__semaphore *sem);
void release(__semaphore *sem);
void close(__semaphore *sem);

// Binds every hook and the exported lock pointers (once per process).
void multi_thread_switch();

// The default-window mutex, created at start-up.
void acquire_window_mutex();
void release_window_mutex();

// Scoped holds of one lock.
template <hook *Acquire, hook *Release>
struct scoped_lock {
    scoped_lock() { (*Acquire)(); }
    ~scoped_lock() { (*Release)(); }
    scoped_lock(const scoped_lock &) = delete;
};
using thread_list_guard = scoped_lock<&lock_thread_list, &unlock_thread_list>;
using stream_table_guard = scoped_lock<&lock_streams, &unlock_streams>;
using handle_table_guard = scoped_lock<&lock_handle_table, &unlock_handle_table>;

struct handle_guard {
    owner_lock *lock;
    explicit handle_guard(int handle) : lock(&handle_locks[static_cast<unsigned>(handle) & 15]) {
        acquire(lock);
    }
    ~handle_guard() { release(lock); }
    handle_guard(const handle_guard &) = delete;
};

// Holds the locks of two handles, taken in the order of their lock slots
// so that two threads holding pairs in opposite roles cannot deadlock.
struct handle_pair_guard {
    int first, second;
    handle_pair_guard(int a, int b)
        : first((static_cast<unsigned>(a) & 15) <= (static_cast<unsigned>(b) & 15) ? a : b),
          second(first == a ? b : a) {
        lock_handle(first);
        lock_handle(second);
    }
    ~handle_pair_guard() {
        unlock_handle(second);
        unlock_handle(first);
    }
    handle_pair_guard(const handle_pair_guard &) = delete;
};

}  // namespace brt::locks

namespace brt::locks {
// Start-up and shutdown routines.
void shutdown();
void create_window_mutex();
void close_window_mutex();
}  // namespace brt::locks
