/* The start-up of a console program: main gets the argument vector and
 * the environment from the library, and its result goes to exit. */
#include <stdlib.h>
#include <brimrt_sdk.h>

int main(int argc, char **argv, char **envp);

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

/* Compiled main calls __main first: run the constructors once, last
 * first, and let the destructors run at exit. */
void __main(void) {
    static int done;
    if (done) return;
    done = 1;
    list_routine *p = __CTOR_LIST__ + 1;
    int n = 0;
    while (p[n]) ++n;
    while (n > 0) p[--n]();
    /* Only programs with destructors spend an exit routine slot on them. */
    if (__DTOR_LIST__[1]) onexit(run_destructors);
}

void mainCRTStartup(void) {
    __brt_sdk_init();
    exit(main(_argc, _argv, environ));
}
