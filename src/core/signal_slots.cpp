// Signal hooks of the thread start and end and of process attach. They do
// nothing until the signal subsystem installs its routines.
#include "core/signals_hooks.h"

namespace {
void nothing() {}
void no_record(void *) {}
}  // namespace

namespace brt::signals {
void (*install_fault_handler)(void *) = no_record;
void (*remove_fault_handler)() = nothing;
}  // namespace brt::signals

extern "C" {
__sig_routine __sig_init_rtn = nothing;
__sig_routine __sig_fini_rtn = nothing;
}
