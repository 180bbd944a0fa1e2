// The routine longjmp calls before it jumps; empty unless a program sets it.
#include <setjmp.h>

namespace {
void __cdecl no_handler(void *, unsigned int) {}
}  // namespace

extern "C" {
__longjmp_routine __longjmp_handler = no_handler;
}
