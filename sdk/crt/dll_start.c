/* The start-up of a DLL built with brimcc -shared: the DLL's own data
 * references are relocated and its constructors run before its DllMain
 * sees the process attach; its destructors run after DllMain has seen the
 * process detach. */
#include <brimrt_sdk.h>

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1

int __attribute__((stdcall)) DllMain(void *instance, unsigned long reason, void *reserved);

int __attribute__((stdcall)) DllMainCRTStartup(void *instance, unsigned long reason, void *reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        __brt_relocate_image();
        __brt_atexit_at_detach = 1;
        __brt_run_constructors();
    }
    int ok = DllMain(instance, reason, reserved);
    if ((reason == DLL_PROCESS_ATTACH && !ok) || reason == DLL_PROCESS_DETACH) {
        __brt_run_destructors();
        __brt_run_atexit();
    }
    return ok;
}

/* Code compiled as a program's main calls __main; a DLL has run its
 * constructors already. */
void __main(void) {
}
