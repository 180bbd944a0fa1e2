/* __main, which compiled main (or WinMain) calls first: runs the program's
 * constructors once and lets its destructors run at exit. Shared by the
 * console and the GUI start-up. */
#include <stdlib.h>
#include <brimrt_sdk.h>

static int run_destructors(void) {
    __brt_run_destructors();
    return 0;
}

void __main(void) {
    static int done;
    if (done) return;
    done = 1;
    __brt_run_constructors();
    /* Only programs with destructors spend an exit routine slot on them. */
    if (__brt_has_destructors()) onexit(run_destructors);
}
