// _beginthread, _beginthreadex, _endthread, _endthreadex.
#include <process.h>
#include <brimrt.h>
#include "core/allocator.h"
#include "core/errors.h"
#include "core/locks.h"
#include "core/signals_hooks.h"
#include "core/thread_data.h"
#include "win32/win32.h"

namespace brt::threads {

namespace {

// Lives in begin_thread's frame, so it is valid only until the new thread signals started.
struct handover {
    void (*start)(void *);
    void *arg;
    unsigned stack_size;
    HANDLE started;
};

// Kept on the heap because _beginthreadex returns without waiting; the new thread releases it.
struct handover_ex {
    unsigned(WINAPI *start)(void *);
    void *arg;
    unsigned stack_size;
};

// Rounds up to whole 4096-byte pages: 1 becomes 4096, while 4096 and 0 stay as they are.
unsigned round_stack(unsigned size) { return (size + 4095) & ~4095u; }

// Stack low of a thread of the given stack size, from its stack pointer now.
void set_stack_low(unsigned stack_size) {
    DWORD sp;
    __asm__ volatile("movl %%esp, %0" : "=r"(sp));
    // With sp 0x12FF00 and size 0x10000 the difference is 0x11FF00, rounded up to 0x120000. Size 0
    // records 0.
    current_thread()->stack_low = stack_size ? (sp - stack_size + 4095) & ~DWORD(4095) : 0;
}

// An allocated slot is taken as the sign that the switch was made before.
bool ensure_multi_threaded() {
    if (tls_slot != TLS_OUT_OF_INDEXES) return true;
    if (!allocate_slot()) return false;
    locks::multi_thread_switch();
    return true;
}

DWORD WINAPI thread_start(LPVOID param) {
    auto *h = static_cast<handover *>(param);
    void (*start)(void *) = h->start;
    void *arg = h->arg;
    unsigned stack_size = h->stack_size;
    set_stack_low(stack_size);
    SetEvent(h->started);  // the record is gone from here on
    signals::enter_thread();
    start(arg);
    _endthread();
}

DWORD WINAPI thread_start_ex(LPVOID param) {
    auto *h = static_cast<handover_ex *>(param);
    auto start = h->start;
    void *arg = h->arg;
    unsigned stack_size = h->stack_size;
    set_stack_low(stack_size);
    heap::release(h);
    signals::enter_thread();
    start(arg);
    _endthreadex(0);
}

// Digits are collected lowest first and written out reversed: 0x1A2 is collected as 2, a, 1 and
// ends as "1a2". Zero gives "0", and out needs room for up to nine bytes.
void hex(char *out, DWORD v) {
    char digits[8];
    int n = 0;
    do digits[n++] = "0123456789abcdef"[v & 15];
    while (v >>= 4);
    while (n) *out++ = digits[--n];
    *out = 0;
}

}  // namespace

unsigned long begin_thread(void (*start)(void *), unsigned stack_size, void *arg) {
    if (!ensure_multi_threaded()) return 0;
    handover h;
    h.start = start;
    h.arg = arg;
    h.stack_size = round_stack(stack_size);
    // Eight characters, up to eight hex digits and the terminating zero. The thread id keeps the
    // events of concurrent callers apart.
    char name[9 + 8 + 1] = "__bgnthd";
    hex(name + 8, GetCurrentThreadId());
    h.started = CreateEventA(nullptr, 0, 0, name);
    if (!h.started) return 0;
    HANDLE thread = CreateThread(nullptr, h.stack_size, thread_start, &h, 0, nullptr);
    // h must outlive the new thread's reads, hence the wait; without a thread nobody would signal
    // the event.
    if (thread) WaitForSingleObject(h.started, INFINITE);
    CloseHandle(h.started);
    return reinterpret_cast<unsigned long>(thread);
}

void end_thread() {
    signals::leave_thread();
    ExitThread(0);
}

}  // namespace brt::threads

using namespace brt;

extern "C" {

unsigned long _beginthread(void (*start)(void *), unsigned stack_size, void *arg) {
    return threads::begin_hook(start, stack_size, arg);
}

void _endthread(void) {
    // A replacement hook may return; ExitThread then still ends the thread.
    threads::end_hook();
    ExitThread(0);
}

unsigned long _beginthreadex(void *security, unsigned stack_size, unsigned(WINAPI *start)(void *),
                             void *arg, unsigned flags, unsigned *thread_id) {
    auto *h = static_cast<threads::handover_ex *>(heap::allocate(sizeof(threads::handover_ex)));
    if (!h) {
        set_errno(ENOMEM);
        return 0;
    }
    if (!threads::ensure_multi_threaded()) {
        heap::release(h);
        return 0;
    }
    h->start = start;
    h->arg = arg;
    h->stack_size = threads::round_stack(stack_size);
    HANDLE thread = CreateThread(static_cast<SECURITY_ATTRIBUTES *>(security), h->stack_size,
                                 threads::thread_start_ex, h, flags,
                                 reinterpret_cast<LPDWORD>(thread_id));
    // After a successful start the record belongs to the new thread, which may have released it
    // already.
    if (!thread) heap::release(h);
    return reinterpret_cast<unsigned long>(thread);
}

void _endthreadex(unsigned code) {
    signals::leave_thread();
    ExitThread(code);
}

}
