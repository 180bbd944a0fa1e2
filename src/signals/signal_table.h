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

// Copies the defaults into the calling thread's table.
void init_thread();

// The entry that holds the handler of a valid signal for the calling thread.
// A thread the library did not start finds zeros in its table (no entry
// has exception code 0): it gets the defaults on first use.
inline signal_slot &slot(int sig) {
    if (shared(sig)) return process_table[sig];
    thread_data *t = current_thread();
    if (t->signals[1].exception_code == 0) init_thread();
    return t->signals[sig];
}

// The handler of a valid signal; a null handler stands for the default.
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
