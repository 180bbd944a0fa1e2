// The handle locks' slow path: waiting on a contended lock.
#include "core/handle_locks.h"
#include "core/errors.h"

namespace brt::locks {

owner_lock handle_locks[16];
bool process_ending;
lone_thread_mode lone;

namespace {

// Serialises the making of wake events.
CRITICAL_SECTION slow_section;
bool slow_section_ready;

void make_wake_event(owner_lock *l) {
    EnterCriticalSection(&slow_section);
    if (!l->wake) l->wake = CreateEventA(nullptr, 0, 0, nullptr);
    LeaveCriticalSection(&slow_section);
}

}  // namespace

void init_handle_locks() {
    if (!slow_section_ready) {
        InitializeCriticalSection(&slow_section);
        slow_section_ready = true;
    }
}

// Every exchange here writes LOCK_WAITED: the inline exchange that sent
// the thread here may have overwritten that mark with LOCK_TAKEN, and a
// lock taken from here must keep it, so that its release wakes whoever
// sleeps on it.
void start_lone_mode() {
    lone.thread = teb::thread_id();
    lone.on = 1;
}

// The lone thread marks itself busy with a plain store and then reads the
// mode again; that read may go ahead of its store, so it may have entered
// a marked path just before the mode ended here while its mark is not yet
// visible from this processor. A store leaves its processor within well
// under a microsecond, and at once when the thread is interrupted, so
// after a pause of a few tens of microseconds the mark is seen if it was
// made; then the path itself is waited out (it does no more than a few
// buffer steps).
void end_lone_mode() {
    if (__atomic_exchange_n(&lone.on, 0, __ATOMIC_SEQ_CST) != 0) {
        LONGLONG frequency = 0, start = 0, now = 0;
        if (QueryPerformanceFrequency(&frequency) && QueryPerformanceCounter(&start)) {
            do {
                __asm__ volatile("rep; nop");
                QueryPerformanceCounter(&now);
            } while ((now - start) * 20000 < frequency);
        } else {
            Sleep(1);
        }
        while (__atomic_load_n(&lone.busy, __ATOMIC_ACQUIRE) != 0) Sleep(0);
        __atomic_store_n(&lone.handed_over, 1, __ATOMIC_RELEASE);
        return;
    }
    while (!__atomic_load_n(&lone.handed_over, __ATOMIC_ACQUIRE)) Sleep(0);
}

void acquire_contended(owner_lock *l) {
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
