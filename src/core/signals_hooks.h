// What thread start and end do for the signal subsystem: the fault handler
// of the thread and its signal table.
#pragma once
#include <brimrt.h>

namespace brt::signals {

// Installed by the signal subsystem; empty until then. The fault handler
// is linked through a two-word registration record that must live on the
// thread's stack for as long as the thread runs.
extern void (*install_fault_handler)(void *record);
extern void (*remove_fault_handler)();

// The record comes from the caller's frame: a default argument is
// evaluated there, so the space lasts until the thread start routine
// itself ends (it never returns: it ends the thread).
inline void enter_thread(void *record = __builtin_alloca(8)) {
    install_fault_handler(record);
    __sig_init_rtn();
}

inline void leave_thread() {
    __sig_fini_rtn();
    remove_fault_handler();
}

}  // namespace brt::signals
