// sleep and delay, and the floating-point exception hook.
#include <signal.h>
#include "win32/win32.h"

namespace {
int __cdecl ignore_fpe(int) { return 0; }
}  // namespace

extern "C" {

// Never changed by the library: a program stores __sigfpe_handler here to
// get the software floating-point exceptions as SIGFPE.
__fpe_routine __FPE_handler = ignore_fpe;
extern __fpe_routine _FPE_handler __attribute__((alias("___FPE_handler")));

unsigned int sleep(unsigned int seconds) {
    Sleep(static_cast<DWORD>(seconds) * 1000);
    return 0;
}

void delay(unsigned int milliseconds) { Sleep(milliseconds); }

}
