/* atexit: routines run at exit, last registered first. They are kept in a
 * chain here and run from one onexit routine of the library, registered
 * with the first of them. A DLL's own chain (the DLL links its own copy
 * of this) runs when the DLL detaches instead: the DLL may be unloaded
 * long before the program exits. */
#include <stdlib.h>
#include <brimrt_sdk.h>

typedef struct exit_node {
    void (*routine)(void);
    struct exit_node *next;
} exit_node;

static exit_node *registered;
int __brt_atexit_at_detach;

static int run_registered(void) {
    while (registered) {
        exit_node *n = registered;
        registered = n->next;
        void (*routine)(void) = n->routine;
        free(n);
        routine();
    }
    return 0;
}

int atexit(void (*routine)(void)) {
    static int hooked;
    if (!routine) return -1;
    if (!hooked && !__brt_atexit_at_detach) {
        if (!onexit(run_registered)) return -1;
        hooked = 1;
    }
    exit_node *n = malloc(sizeof *n);
    if (!n) return -1;
    n->routine = routine;
    n->next = registered;
    registered = n;
    return 0;
}

void __brt_run_atexit(void) {
    run_registered();
}
