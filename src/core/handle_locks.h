// The sixteen handle locks (handle h uses lock h mod 16), which every
// handle and stream operation takes, so they sit on the per-character
// paths of getc and putc.
//
// Taking a lock is an inline owner test (the locks are recursive) and,
// when threads exist, one atomic exchange of its lock word; only a
// contended lock goes out of line to wait on an event.
//
// While the process has one thread, that thread (the "solo" thread) takes
// and gives back a lock with plain loads and stores of the lock word: no
// bus lock at all. The words stay exact, so when a second thread arrives
// it finds every lock as the solo thread left it. The one danger is
// the solo thread standing between its test of the solo mode and its
// store: the arriving thread ends the solo mode (end_solo) by clearing
// it, then stops the solo thread; while that stands inside such a window
// (it says so in a flag) it is let run on and stopped again.
#pragma once
#include "core/teb.h"
#include "win32/win32.h"

namespace brt::locks {

// The lock word: 0 free, 1 taken, 2 taken and perhaps waited for (in the
// solo mode: the number of holds, below). It is changed by exchange, the
// one atomic read-and-write that every processor from the 386 on has.
enum : LONG { LOCK_FREE = 0, LOCK_TAKEN = 1, LOCK_WAITED = 2 };

struct owner_lock {
    LONG state;
    DWORD owner;  // the owning thread's id, 0 when free; for the owner test
    int count;    // the owner's recursion depth
    HANDLE wake;  // auto-reset event for the waiters, made on first wait
};

extern owner_lock handle_locks[16];

// The id of the only thread while there is one; 0 once a second thread
// has started (or when the process could not be watched).
extern DWORD solo_thread;
// Set once the solo mode has ended and the solo thread has left every
// window: from then on all threads take the locks atomically.
extern bool threads_ready;

// Set at process detach when the process is ending: the system has ended
// every other thread, so a lock that is held is held by a thread that is
// gone, and is taken over rather than waited for.
extern bool process_ending;

// At process attach: the attaching thread becomes the solo thread.
void begin_solo();
// Ends the solo mode; called by every thread other than the solo thread
// before it takes a lock (at thread attach, or on its first lock).
void end_solo();

void acquire_contended(owner_lock *l);
void release_contended(owner_lock *l);

// Set by the solo thread, and only by it, while it stands between its
// second test of the solo mode and its store of a lock word.
extern volatile bool solo_in_window;

inline void compiler_fence() { __asm__ volatile("" ::: "memory"); }

// While the process is solo the lock word counts the solo thread's
// holds (its owner and count fields are not kept: nobody else can hold
// the lock); ending the solo mode turns a count n into owner, count n and
// LOCK_TAKEN. solo_step adds step to the word with plain loads and stores
// when the calling thread (me) is the solo thread; false when it is not,
// or no longer.
__attribute__((always_inline)) inline bool solo_step(owner_lock *l, DWORD me, LONG step) {
    // Only the solo thread passes the first test, so only it touches the
    // window flag. The second test comes after the flag is set: a thread
    // that ends the solo mode stops the solo thread, and finds the flag
    // set, or the step done, or the second test still to come (and then
    // bound to fail).
    if (me != *static_cast<volatile DWORD *>(&solo_thread)) return false;
    compiler_fence();
    solo_in_window = true;
    if (me != *static_cast<volatile DWORD *>(&solo_thread)) {
        solo_in_window = false;
        return false;
    }
    volatile LONG *word = &l->state;
    LONG v = *word + step;
    if (v >= 0) *word = v;  // a release of a free lock does nothing
    solo_in_window = false;
    compiler_fence();
    return true;
}

__attribute__((always_inline)) inline void acquire(owner_lock *l) {
    DWORD me = teb::thread_id();
    if (__builtin_expect(solo_step(l, me, 1), 1)) return;
    if (l->owner == me) {
        ++l->count;
        return;
    }
    if (!(threads_ready && __atomic_exchange_n(&l->state, LOCK_TAKEN, __ATOMIC_ACQUIRE) == LOCK_FREE))
        acquire_contended(l);
    l->owner = me;
    l->count = 1;
}

__attribute__((always_inline)) inline void release(owner_lock *l) {
    if (__builtin_expect(solo_step(l, teb::thread_id(), -1), 1)) return;
    if (l->count == 0) return;
    if (--l->count != 0) return;
    l->owner = 0;
    if (__atomic_exchange_n(&l->state, LOCK_FREE, __ATOMIC_RELEASE) == LOCK_WAITED)
        release_contended(l);
}

inline void lock_handle(int h) { acquire(&handle_locks[static_cast<unsigned>(h) & 15]); }
inline void unlock_handle(int h) { release(&handle_locks[static_cast<unsigned>(h) & 15]); }

}  // namespace brt::locks
