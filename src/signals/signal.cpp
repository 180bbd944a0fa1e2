// signal, raise, __sigfpe_handler, the console control handler and the
// thread-signal initialiser and finaliser.
#include <signal.h>
#include <brimrt.h>
#include <process.h>
#include <stdlib.h>
#include "core/errors.h"
#include "core/exit.h"
#include "core/startup.h"
#include "signals/signal_table.h"
#include "win32/win32.h"

namespace brt::signals {

namespace {

// Keeps the signal handlers and delivers signals to them. signal stores a handler in the entry
// that slot picks: the process-wide table for SIGINT and SIGBREAK, the calling thread's copy for
// the rest. raise takes it out again and calls it; console events arrive through console_event,
// processor faults through match_hook and raise_hook. Startup stores the hooks, and init_thread
// must fill a thread's table before its entries count.
#define H(v) reinterpret_cast<void *>(v)
constexpr DWORD control_c_exit = 0xC000013A;
}  // namespace

// Indexed by signal number, so the row order matters. The exception code of row 1 must stay
// nonzero, because slot takes a zero there as a table not yet filled.
signal_slot process_table[table_size] = {
    {H(SIG_DFL), no_exception},  // 0, never valid
    {H(SIG_DFL), no_exception},  // SIGABRT
    {H(SIG_IGN), no_exception},  // SIGFPE: floating-point exceptions go apart
    {H(SIG_DFL), 0xC000001D},    // SIGILL
    {H(SIG_DFL), control_c_exit},  // SIGINT
    {H(SIG_DFL), 0xC0000005},    // SIGSEGV
    {H(SIG_DFL), control_c_exit},  // SIGTERM
    {H(SIG_DFL), control_c_exit},  // SIGBREAK
    {H(SIG_IGN), no_exception},
    {H(SIG_IGN), no_exception},
    {H(SIG_IGN), no_exception},
    {H(SIG_DFL), 0xC0000094},    // integer division by zero
    {H(SIG_IGN), 0xC0000095},    // integer overflow
};
#undef H

match_routine match_hook;
int (*raise_hook)(int sig);

namespace {

bool console_handler_installed;

BOOL WINAPI console_event(DWORD event) {
    int sig;
    if (event == CTRL_C_EVENT) sig = SIGINT;
    else if (event == CTRL_BREAK_EVENT) sig = SIGBREAK;
    else return 0;
    // Read before raise, which resets the entry to SIG_DFL; read afterwards, a handled event would
    // look unhandled and pass on to the system's default.
    __sig_func h = reinterpret_cast<__sig_func>(process_table[sig].handler);
    if (h == nullptr) return 0;
    raise(sig);
    return h != SIG_DFL && h != SIG_ERR;
}

// SIG_IGN counts as a need too: the event is only swallowed if console_event is there to return
// nonzero.
bool needs_console_handler(int sig) {
    __sig_func h = reinterpret_cast<__sig_func>(process_table[sig].handler);
    return h != SIG_DFL && h != SIG_ERR;
}

void raise_abort() { raise(SIGABRT); }

// Unmasks the coprocessor's invalid-operation, denormal, zero-divide,
// overflow and underflow exceptions so that they trap.
void unmask_coprocessor() {
    unsigned short cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    // Clears mask bits 0 to 4 and bit 7 but leaves bit 5, inexact result, as it was: 0x037F
    // becomes 0x0360.
    cw &= ~0x9Fu;
    // Old exception flags are cleared first, or a pending one would trap as soon as it is
    // unmasked.
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(cw));
}

// Null means "not this signal", and the caller's search goes on; SIG_IGN or SIG_DFL ends it
// without a call. Code 0xC0000094 matches entry 11.
__sig_func match(int sig, DWORD exception_code) {
    if (slot(sig).exception_code != exception_code) return nullptr;
    return handler_of(sig);
}

void fini_thread() {
    if (needs_console_handler(SIGINT) || needs_console_handler(SIGBREAK)) {
        if (console_handler_installed) {
            SetConsoleCtrlHandler(console_event, 0);
            console_handler_installed = false;
        }
        process_table[SIGINT].handler = reinterpret_cast<void *>(SIG_DFL);
        process_table[SIGBREAK].handler = reinterpret_cast<void *>(SIG_DFL);
    }
}

}  // namespace

void init_thread() {
    thread_data *t = current_thread();
    // Writes through the thread data directly, since slot itself calls this function on an
    // unfilled table. New threads get the defaults, not their creator's handlers.
    for (int i = 1; i < table_size; ++i) t->signals[i] = process_table[i];
    match_hook = match;
    raise_hook = raise;
}

void update_console_handler() {
    bool need = needs_console_handler(SIGINT) || needs_console_handler(SIGBREAK);
    if (need && !console_handler_installed) {
        // On failure the flag stays false, so the next update tries again.
        console_handler_installed = SetConsoleCtrlHandler(console_event, 1) != 0;
    } else if (!need && console_handler_installed) {
        SetConsoleCtrlHandler(console_event, 0);
        console_handler_installed = false;
    }
}

}  // namespace brt::signals

namespace brt::startup {
void install_signal_hooks() {
    __sig_init_rtn = signals::init_thread;
    __sig_fini_rtn = signals::fini_thread;
    signals::install_fault_hooks();
}
}  // namespace brt::startup

using namespace brt;
using namespace brt::signals;

extern "C" {

__sig_func signal(int sig, __sig_func func) {
    if (!valid(sig)) {
        set_errno(EINVAL);
        return SIG_ERR;
    }
    exiting::abort_hook = raise_abort;
    // Masked exceptions never trap, so without this no coprocessor fault would reach the handler.
    if (sig == SIGFPE && func != SIG_DFL && func != SIG_ERR) unmask_coprocessor();
    __sig_func old = handler_of(sig);
    slot(sig).handler = reinterpret_cast<void *>(func);
    update_console_handler();
    return old;
}

int raise(int sig) {
    if (!valid(sig)) return -1;
    if (sig == SIGFPE) {
        __sigfpe_handler(FPE_EXPLICITGEN);
        return 0;
    }
    __sig_func h = handler_of(sig);
    if (h == SIG_DFL && sig == SIGABRT) {
        __fatal_runtime_error("ABNORMAL TERMINATION\r\n", 255);
        __exit(255);  // a debugger took the message
    }
    if (is_routine(h)) {
        // Reset before the call, so that a handler which reinstalls itself with signal stays
        // installed.
        slot(sig).handler = reinterpret_cast<void *>(SIG_DFL);
        h(sig);
    }
    // If a SIGINT or SIGBREAK handler did not reinstall itself, the console handler may no longer
    // be needed.
    update_console_handler();
    return 0;
}

// The -1 tells the exception handler that no routine took the fault, which it then reports.
int __sigfpe_handler(int code) {
    __sig_func h = handler_of(SIGFPE);
    if (!is_routine(h)) return -1;
    slot(SIGFPE).handler = reinterpret_cast<void *>(SIG_DFL);
    // A SIGFPE handler may take the fault code as a second argument; the
    // cast goes through the generic routine type the compiler allows.
    reinterpret_cast<void(__cdecl *)(int, int)>(reinterpret_cast<void (*)(void)>(h))(SIGFPE, code);
    return 0;
}

}
