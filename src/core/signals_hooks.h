// What thread start and end do for the signal subsystem: the fault handler
// of the thread and its signal table.
#pragma once
#include <brimrt.h>

namespace brt::signals {

// Installed by the signal subsystem; empty until then.
extern void (*install_fault_handler)();
extern void (*remove_fault_handler)();

inline void enter_thread() {
    install_fault_handler();
    __sig_init_rtn();
}

inline void leave_thread() {
    __sig_fini_rtn();
    remove_fault_handler();
}

}  // namespace brt::signals
