// The routine longjmp calls before it jumps; empty unless a program sets it.
#include <setjmp.h>

extern "C" {
// longjmp knows this one and does not call it.
void __cdecl __brt_no_longjmp_handler(void *, unsigned int) {}
__longjmp_routine __longjmp_handler = __brt_no_longjmp_handler;
}
