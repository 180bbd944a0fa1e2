// The coprocessor state hooks called around the creation of a child
// process: they save and restore the state in a 108-byte area and do
// nothing until the coprocessor support installs its routines.
#include "process/coprocessor_hooks.h"

namespace {
void keep_state(void *) {}
}  // namespace

extern "C" {
void (*__Save8087)(void *area) = keep_state;
void (*__Rest8087)(void *area) = keep_state;
}
