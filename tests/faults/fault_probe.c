/* Faults that nobody handles, for the fault report; the first argument
 * picks the case. */
#include <process.h>
#include <signal.h>
#include <string.h>
#include "../programs/probe_out.h"

/* Ends the process in an unhandled fault chosen by its first argument: endless recursion on a new
   or the main thread, or a write through a null pointer. Other arguments print a line and return
   0. */
__declspec(dllimport) unsigned long __stdcall WaitForSingleObject(void *, unsigned long);

static volatile int depth;

static int recurse(int n) {
    volatile char block[512];
    block[0] = (char)n;
    depth = n;
    /* Adding after the call keeps each level's block in use. */
    return recurse(n + 1) + block[0];
}

static void overflow(void *arg) {
    (void)arg;
    recurse(0);
}

int main(int argc, char **argv) {
    void *record[2];
    const char *mode = argc > 1 ? argv[1] : "";
    __NewExceptionHandler(record);
    if (!strcmp(mode, "overflow-thread")) {
        unsigned long t = _beginthread(overflow, 0, 0);
        WaitForSingleObject((void *)t, 0xFFFFFFFF);
    } else if (!strcmp(mode, "overflow-main")) {
        overflow(0);
    } else if (!strcmp(mode, "segv")) {
        *(volatile int *)0 = 1;
    }
    out("end\n");
    return 0;
}
