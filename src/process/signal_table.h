// The signal tables: the process-wide one with the defaults (its SIGINT and
// SIGBREAK entries are the live, shared handlers) and each thread's copy in
// its thread data block.
#pragma once
#include <signal.h>
#include "core/thread_data.h"

namespace brt::signals {

constexpr int table_size = 13;
constexpr DWORD no_exception = 0xFFFFFFFF;

extern signal_slot process_table[table_size];

inline bool valid(int sig) { return sig >= 1 && sig <= _SIGMAX; }
inline bool shared(int sig) { return sig == SIGINT || sig == SIGBREAK; }

// The entry that holds the handler of a valid signal for the calling thread.
inline signal_slot &slot(int sig) {
    return shared(sig) ? process_table[sig] : current_thread()->signals[sig];
}

// The handler of a valid signal. A thread whose table was never set up
// (one the library did not start) has zeros there: it gets the defaults.
inline __sig_func handler_of(int sig) {
    void *h = slot(sig).handler;
    return reinterpret_cast<__sig_func>(h ? h : process_table[sig].handler);
}

inline bool is_routine(__sig_func h) {
    return h != nullptr && h != SIG_IGN && h != SIG_DFL && h != SIG_ERR;
}

// Installs or removes the console control handler as SIGINT and SIGBREAK
// now need it.
void update_console_handler();

// Points the thread start and end hooks at the fault handler's linking.
void install_fault_hooks();

// Set by the thread-signal initialiser, used by the exception handler.
using match_routine = __sig_func (*)(int sig, DWORD exception_code);
extern match_routine match_hook;
extern int (*raise_hook)(int sig);

}  // namespace brt::signals
