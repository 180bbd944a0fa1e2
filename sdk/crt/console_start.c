/* The start-up of a console program: main gets the argument vector and
 * the environment from the library, and its result goes to exit. */
#include <stdlib.h>
#include <brimrt_sdk.h>

int main(int argc, char **argv, char **envp);

static int run_destructors(void) {
    __brt_run_destructors();
    return 0;
}

/* Compiled main calls __main first: run the constructors once and let
 * the destructors run at exit. */
void __main(void) {
    static int done;
    if (done) return;
    done = 1;
    __brt_run_constructors();
    /* Only programs with destructors spend an exit routine slot on them. */
    if (__brt_has_destructors()) onexit(run_destructors);
}

void mainCRTStartup(void) {
    __brt_relocate_image();
    __brt_sdk_init();
    exit(main(_argc, _argv, environ));
}
