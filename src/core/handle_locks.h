// The sixteen handle locks (handle h uses lock h mod 16), which every
// handle and stream operation takes, so they sit on the per-character
// paths of getc and putc.
//
// Taking a lock is an inline owner test (the locks are recursive) and one
// atomic exchange of its lock word; only a contended lock goes out of line
// to wait on an event.
#pragma once
#include "core/teb.h"
#include "win32/win32.h"

namespace brt::locks {

// The lock word: 0 free, 1 taken, 2 taken and perhaps waited for. It is
// changed by exchange, the one atomic read-and-write that every processor
// from the 386 on has.
enum : LONG { LOCK_FREE = 0, LOCK_TAKEN = 1, LOCK_WAITED = 2 };

struct owner_lock {
    LONG state;
    DWORD owner;  // the owning thread's id, 0 when free; for the owner test
    int count;    // the owner's recursion depth
    HANDLE wake;  // auto-reset event for the waiters, made on first wait
};

extern owner_lock handle_locks[16];

// Set at process detach when the process is ending: the system has ended
// every other thread, so a lock that is held is held by a thread that is
// gone, and is taken over rather than waited for.
extern bool process_ending;

// At process attach, before any lock is taken.
void init_handle_locks();

void acquire_contended(owner_lock *l);
void release_contended(owner_lock *l);

__attribute__((always_inline)) inline void acquire(owner_lock *l) {
    DWORD me = teb::thread_id();
    if (l->owner == me) {
        ++l->count;
        return;
    }
    if (__atomic_exchange_n(&l->state, LOCK_TAKEN, __ATOMIC_ACQUIRE) != LOCK_FREE) acquire_contended(l);
    l->owner = me;
    l->count = 1;
}

__attribute__((always_inline)) inline void release(owner_lock *l) {
    if (l->count == 0) return;
    if (--l->count != 0) return;
    l->owner = 0;
    if (__atomic_exchange_n(&l->state, LOCK_FREE, __ATOMIC_RELEASE) == LOCK_WAITED)
        release_contended(l);
}

inline void lock_handle(int h) { acquire(&handle_locks[static_cast<unsigned>(h) & 15]); }
inline void unlock_handle(int h) { release(&handle_locks[static_cast<unsigned>(h) & 15]); }

}  // namespace brt::locks
