/* The start-up of a GUI program: WinMain gets the program's instance, the
 * command line after the program name and the default show command, and
 * its result goes to exit. A program without a WinMain of its own gets the
 * SDK's, which runs main inside the default window. */
#include <stdlib.h>
#include <process.h>
#include <brimrt_sdk.h>

#define SW_SHOWDEFAULT 10
__declspec(dllimport) void *__stdcall GetModuleHandleA(const char *name);

int __stdcall WinMain(void *instance, void *previous, char *command_line, int show);

/* The linker collects the program's constructors and destructors in these
 * lists: a count (or -1) first, then the routines, then a null. */
typedef void (*list_routine)(void);
extern list_routine __CTOR_LIST__[];
extern list_routine __DTOR_LIST__[];

static int run_destructors(void) {
    list_routine *p = __DTOR_LIST__ + 1;
    while (*p) (*p++)();
    return 0;
}

/* Compiled main (or WinMain) calls __main first: run the constructors
 * once, last first, and let the destructors run at exit. */
void __main(void) {
    static int done;
    if (done) return;
    done = 1;
    list_routine *p = __CTOR_LIST__ + 1;
    int n = 0;
    while (p[n]) ++n;
    while (n > 0) p[--n]();
    if (__DTOR_LIST__[1]) onexit(run_destructors);
}

void WinMainCRTStartup(void) {
    __brt_sdk_init();
    exit(WinMain(GetModuleHandleA(0), 0, _LpCmdLine ? _LpCmdLine : "", SW_SHOWDEFAULT));
}
