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

// While the thread that loaded the library is the only one that has used
// the handle locks, its per-character stream paths (fgetc, fputc) skip the
// lock: such a path marks itself busy, checks that the mode still holds,
// does its few buffer steps and clears the mark. It never waits or calls
// the system inside the mark. Any other thread ends the mode at its first
// lock (end_lone_mode), and waits until the lone thread has left a marked
// path; from then on every path takes the locks. The mode starts only when
// the library is loaded with the program, before other threads can run
// its code.
struct lone_thread_mode {
    LONG on;
    DWORD thread;       // the lone thread's id
    int busy;           // its depth of marked paths (only it writes this)
    LONG handed_over;   // set once the lone thread is known to be out
};
extern lone_thread_mode lone;

void start_lone_mode();
void end_lone_mode();

// True when the caller may work on a stream without its lock; it must
// call leave_lone() when done, without waiting or calling out between.
__attribute__((always_inline)) inline bool enter_lone() {
    if (!__atomic_load_n(&lone.on, __ATOMIC_RELAXED) || teb::thread_id() != lone.thread) return false;
    ++lone.busy;
    __atomic_signal_fence(__ATOMIC_SEQ_CST);
    if (__atomic_load_n(&lone.on, __ATOMIC_RELAXED)) return true;
    --lone.busy;
    return false;
}
__attribute__((always_inline)) inline void leave_lone() {
    __atomic_signal_fence(__ATOMIC_SEQ_CST);
    __atomic_store_n(&lone.busy, lone.busy - 1, __ATOMIC_RELEASE);
}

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
    if (__builtin_expect(__atomic_load_n(&lone.on, __ATOMIC_RELAXED), 0) && me != lone.thread) end_lone_mode();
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
