// Recursive resource locks over lazily created critical sections, the lock
// hooks and the multi-thread switch.
#include "core/locks.h"
#include "core/allocator.h"
#include "core/errors.h"
#include "core/teb.h"
#include "core/thread_data.h"
#include "win32/win32.h"

namespace brt::locks {

namespace {

constexpr int pool_size = 64;
CRITICAL_SECTION pool[pool_size];
int pool_used;

__semaphore lock_of_locks;
__semaphore stream_table_sem;
__semaphore handle_table_sem;
__semaphore thread_list_sem;

HANDLE window_mutex;
bool switched;

void nothing() {}

CRITICAL_SECTION *take_critical_section(__semaphore *sem) {
    if (pool_used < pool_size) return &pool[pool_used++];
    return static_cast<CRITICAL_SECTION *>(heap::allocate_zeroed(1, sizeof(CRITICAL_SECTION)));
}

void make_critical_section(__semaphore *sem) {
    CRITICAL_SECTION *cs = take_critical_section(sem);
    if (!cs) {
        fatal("Unable to allocate semaphore data\r\n");
        return;
    }
    // A short spin before sleeping keeps briefly held locks out of the
    // kernel when threads meet on them.
    InitializeCriticalSectionAndSpinCount(cs, 1000);
    sem->critical_section = cs;
    __atomic_store_n(&sem->initialised, 1, __ATOMIC_RELEASE);
}

void make_lock_lazily(__semaphore *sem);

// The fast paths: the owner test, then the critical section.
__attribute__((always_inline)) inline void acquire(__semaphore *sem) {
    DWORD me = teb::thread_id();
    if (sem->owner == me) {
        ++sem->count;
        return;
    }
    if (!__atomic_load_n(&sem->initialised, __ATOMIC_ACQUIRE)) make_lock_lazily(sem);
    EnterCriticalSection(static_cast<CRITICAL_SECTION *>(sem->critical_section));
    sem->owner = me;
    ++sem->count;
}

__attribute__((always_inline)) inline void leave(__semaphore *sem) {
    if (sem->count == 0) return;
    if (--sem->count == 0) {
        sem->owner = 0;
        LeaveCriticalSection(static_cast<CRITICAL_SECTION *>(sem->critical_section));
    }
}

void acquire_streams() { acquire(&stream_table_sem); }
void release_streams() { leave(&stream_table_sem); }
void acquire_handle_table() { acquire(&handle_table_sem); }
void release_handle_table() { leave(&handle_table_sem); }
void acquire_thread_list() { acquire(&thread_list_sem); }
void release_thread_list() { leave(&thread_list_sem); }

void nothing_sem(__semaphore *) {}

}  // namespace

hook lock_streams = nothing, unlock_streams = nothing;
hook lock_handle_table = nothing, unlock_handle_table = nothing;
hook lock_thread_list = nothing, unlock_thread_list = nothing;

namespace {
// The first acquisition of a record creates its critical section under the
// lock of locks.
void make_lock_lazily(__semaphore *sem) {
    if (sem == &lock_of_locks) {
        make_critical_section(sem);  // only after shutdown closed it
        return;
    }
    acquire(&lock_of_locks);
    if (!sem->initialised) make_critical_section(sem);
    leave(&lock_of_locks);
}
}  // namespace

void access(__semaphore *sem) { acquire(sem); }
void release(__semaphore *sem) { leave(sem); }

void close(__semaphore *sem) {
    if (sem->initialised)
        DeleteCriticalSection(static_cast<CRITICAL_SECTION *>(sem->critical_section));
    sem->initialised = 0;
    sem->owner = 0;
    sem->count = 0;
}


void multi_thread_switch() {
    if (switched) return;
    switched = true;
    lock_streams = acquire_streams;
    unlock_streams = release_streams;
    lock_handle_table = acquire_handle_table;
    unlock_handle_table = release_handle_table;
    lock_thread_list = acquire_thread_list;
    unlock_thread_list = release_thread_list;
    __AccessSema4 = access;
    __ReleaseSema4 = release;
    __CloseSema4 = close;
    if (!lock_of_locks.initialised) make_critical_section(&lock_of_locks);
    threads::adopt_initial_block();
}

void shutdown() {
    close(&stream_table_sem);
    // The handle locks hold no system object but their wake events, which
    // stay for the rest of the process: streams may still be used.
    close(&handle_table_sem);
    threads::free_all();
    close(&thread_list_sem);
    close(&lock_of_locks);
    threads::free_slot();
}

void create_window_mutex() { window_mutex = CreateMutexA(nullptr, 0, nullptr); }

void close_window_mutex() {
    if (window_mutex) CloseHandle(window_mutex);
    window_mutex = nullptr;
}

void acquire_window_mutex() {
    if (window_mutex) WaitForSingleObject(window_mutex, INFINITE);
}

void release_window_mutex() {
    if (window_mutex) ReleaseMutex(window_mutex);
}

}  // namespace brt::locks

extern "C" {
__sema4_routine __AccessSema4 = brt::locks::nothing_sem;
__sema4_routine __ReleaseSema4 = brt::locks::nothing_sem;
__sema4_routine __CloseSema4 = brt::locks::nothing_sem;
}
