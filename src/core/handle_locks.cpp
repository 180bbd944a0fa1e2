// The handle locks' slow paths: waiting on a contended lock, and the end
// of the solo mode when a second thread arrives.
#include "core/handle_locks.h"
#include "core/errors.h"

namespace brt::locks {

owner_lock handle_locks[16];
DWORD solo_thread;
bool threads_ready = true;
volatile bool solo_in_window;
bool process_ending;

namespace {

// A duplicate of the solo thread's handle, to stop it and read its
// instruction pointer.
HANDLE solo_handle;
// Serialises the end of the solo mode and the making of wake events.
CRITICAL_SECTION slow_section;
bool slow_section_ready;

// The solo thread's counts of holds become owned locks.
void convert_solo_holds(DWORD solo) {
    for (owner_lock &l : handle_locks) {
        if (l.state <= 0) continue;
        l.owner = solo;
        l.count = l.state;
        l.state = LOCK_TAKEN;
    }
}

// Stops the solo thread, which may be running on another processor, at a
// moment when it stands outside every window, and converts its holds
// while it stands. Stopping it also makes all its earlier stores visible
// here, and its later loads see solo_thread 0.
void take_over_from_solo(DWORD solo) {
    for (int tries = 0;; ++tries) {
        if (SuspendThread(solo_handle) == static_cast<DWORD>(-1)) {
            convert_solo_holds(solo);  // it has ended
            return;
        }
        // Reading the context waits until the thread has really stopped
        // (the suspension itself may complete later).
        THREAD_CONTEXT ctx;
        ctx.ContextFlags = CONTEXT_CONTROL;
        GetThreadContext(solo_handle, &ctx);
        bool inside = solo_in_window;
        if (!inside) convert_solo_holds(solo);
        ResumeThread(solo_handle);
        if (!inside) return;
        Sleep(tries < 2 ? 0 : 1);
    }
}

void make_wake_event(owner_lock *l) {
    EnterCriticalSection(&slow_section);
    if (!l->wake) l->wake = CreateEventA(nullptr, 0, 0, nullptr);
    LeaveCriticalSection(&slow_section);
}

}  // namespace

void begin_solo() {
    if (!slow_section_ready) {
        InitializeCriticalSection(&slow_section);
        slow_section_ready = true;
    }
    HANDLE self = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, 0,
                         0, DUPLICATE_SAME_ACCESS))
        return;  // the process stays in the atomic mode
    solo_handle = self;
    threads_ready = false;
    solo_thread = GetCurrentThreadId();
}

void end_solo() {
    if (__atomic_load_n(&threads_ready, __ATOMIC_ACQUIRE)) return;
    EnterCriticalSection(&slow_section);
    if (!threads_ready) {
        DWORD solo = __atomic_exchange_n(&solo_thread, 0, __ATOMIC_SEQ_CST);
        take_over_from_solo(solo);
        __atomic_store_n(&threads_ready, true, __ATOMIC_RELEASE);
    }
    LeaveCriticalSection(&slow_section);
}

// Every exchange here writes LOCK_WAITED: the inline exchange that sent
// the thread here may have overwritten that mark with LOCK_TAKEN, and a
// lock taken from here must keep it, so that its release wakes whoever
// sleeps on it.
void acquire_contended(owner_lock *l) {
    if (!__atomic_load_n(&threads_ready, __ATOMIC_ACQUIRE)) end_solo();
    if (process_ending) {
        __atomic_store_n(&l->state, LOCK_WAITED, __ATOMIC_SEQ_CST);
        return;
    }
    // A short spin first: most holds last a few hundred instructions.
    for (int i = 0; i < 200; ++i) {
        if (__atomic_load_n(&l->state, __ATOMIC_RELAXED) == LOCK_FREE &&
            __atomic_exchange_n(&l->state, LOCK_WAITED, __ATOMIC_ACQUIRE) == LOCK_FREE)
            return;
        __asm__ volatile("rep; nop");
    }
    if (!l->wake) make_wake_event(l);
    // A signal given before the wait starts stays in the event.
    while (__atomic_exchange_n(&l->state, LOCK_WAITED, __ATOMIC_ACQUIRE) != LOCK_FREE) {
        if (l->wake)
            WaitForSingleObject(l->wake, INFINITE);
        else
            Sleep(1);  // no event could be made: poll
    }
}

void release_contended(owner_lock *l) {
    if (l->wake) SetEvent(l->wake);
}

}  // namespace brt::locks
