// Resource locks. Every lock hook is an empty routine until the multi-thread
// switch binds it to its semaphore record. Order: the stream table lock
// before any handle lock; the heap lock is innermost.
#pragma once
#include <brimrt.h>

namespace brt::locks {

using hook = void (*)();
using handle_hook = void (*)(int handle);

extern hook lock_streams, unlock_streams;
extern handle_hook lock_handle, unlock_handle;
extern hook lock_handle_table, unlock_handle_table;
extern hook lock_heap, unlock_heap;
extern hook lock_thread_list, unlock_thread_list;

void access(__semaphore *sem);
void release(__semaphore *sem);
void close(__semaphore *sem);

// Binds every hook and the exported lock pointers (once per process).
void multi_thread_switch();
bool multi_threaded();

// The default-window mutex, created at start-up.
void acquire_window_mutex();
void release_window_mutex();

// Scoped holds of one lock.
struct heap_guard {
    heap_guard() { lock_heap(); }
    ~heap_guard() { unlock_heap(); }
    heap_guard(const heap_guard &) = delete;
};
struct thread_list_guard {
    thread_list_guard() { lock_thread_list(); }
    ~thread_list_guard() { unlock_thread_list(); }
    thread_list_guard(const thread_list_guard &) = delete;
};
struct stream_table_guard {
    stream_table_guard() { lock_streams(); }
    ~stream_table_guard() { unlock_streams(); }
    stream_table_guard(const stream_table_guard &) = delete;
};
struct handle_table_guard {
    handle_table_guard() { lock_handle_table(); }
    ~handle_table_guard() { unlock_handle_table(); }
    handle_table_guard(const handle_table_guard &) = delete;
};
struct handle_guard {
    int h;
    explicit handle_guard(int handle) : h(handle) { lock_handle(h); }
    ~handle_guard() { unlock_handle(h); }
    handle_guard(const handle_guard &) = delete;
};

}  // namespace brt::locks

namespace brt::locks {
// Start-up and shutdown routines.
void shutdown();
void create_window_mutex();
void close_window_mutex();
}  // namespace brt::locks
