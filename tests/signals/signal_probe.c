/* Signals as a whole program sees them; the first argument picks the case. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "../programs/probe_out.h"

static void say_signal(int sig) {
    out("handler ");
    out_int(sig);
    out("\n");
}

static void say_fpe(int sig, int code) {
    out("fpe ");
    out_int(sig);
    out(" ");
    out_int(code);
    out("\n");
}

/* A fault handler that returned would run the faulting instruction again. */
static void leave(int sig) {
    say_signal(sig);
    exit(40 + sig);
}

__declspec(dllimport) void *__stdcall SetUnhandledExceptionFilter(void *);
__declspec(dllimport) void __stdcall ExitProcess(unsigned);

/* The program's last-chance filter: consulted before any signal handler. */
static long __stdcall filter_exits(void *pointers) {
    (void)pointers;
    out("filter\n");
    ExitProcess(7);
    return 0;
}

static long __stdcall filter_passes(void *pointers) {
    (void)pointers;
    out("filter\n");
    return 0; /* continue the search */
}

static volatile int zero;
/* Addresses of pages nothing is mapped at, read through a variable so the
 * compiler cannot see the bad access coming. */
static volatile int *volatile page_zero = 0;
static volatile int *volatile page_zero_16 = (volatile int *)16;
static volatile double fzero;

int main(int argc, char **argv) {
    void *record[2];
    const char *mode = argc > 1 ? argv[1] : "";
    __NewExceptionHandler(record);
    if (!strcmp(mode, "raise") && argc > 2) {
        int r = raise(atoi(argv[2]));
        out("returned ");
        out_int(r);
        out("\n");
    } else if (!strcmp(mode, "abort")) {
        abort();
    } else if (!strcmp(mode, "abort-handler")) {
        signal(SIGABRT, say_signal);
        abort();
    } else if (!strcmp(mode, "abort-after-signal")) {
        signal(SIGTERM, SIG_DFL);
        abort();
    } else if (!strcmp(mode, "filter-exits") || !strcmp(mode, "filter-passes")) {
        SetUnhandledExceptionFilter(mode[7] == 'e' ? (void *)filter_exits : (void *)filter_passes);
        signal(SIGSEGV, leave);
        *page_zero = 1;
    } else if (!strcmp(mode, "segv") || !strcmp(mode, "segv-report")) {
        if (mode[4] == 0) signal(SIGSEGV, leave);
        *page_zero = 1;
    } else if (!strcmp(mode, "read-report")) {
        out_int(*page_zero_16);
    } else if (!strcmp(mode, "idiv") || !strcmp(mode, "idiv-report")) {
        if (mode[4] == 0) signal(SIGIDIVZ, leave);
        out_int(10 / zero);
    } else if (!strcmp(mode, "fdiv")) {
        volatile double q;
        signal(SIGFPE, (void (*)(int))say_fpe);
        q = 1.0 / fzero;
        (void)q;
        out("continued\n");
    } else if (!strcmp(mode, "fsqrt") || !strcmp(mode, "fist")) {
        /* Invalid operations, told apart by the faulting instruction. */
        volatile double v = mode[1] == 's' ? -1.0 : 1e30;
        volatile int i;
        signal(SIGFPE, (void (*)(int))say_fpe);
        if (mode[1] == 's') {
            __asm__ volatile("fldl %0\n\tfsqrt\n\tfstpl %0" : "+m"(v));
        } else {
            __asm__ volatile("fldl %1\n\tfistpl %0\n\tfwait" : "=m"(i) : "m"(v));
        }
        out("continued\n");
    } else if (!strcmp(mode, "fdiv-report")) {
        volatile double q;
        signal(SIGFPE, SIG_IGN); /* unmasks the coprocessor, but no routine */
        q = 1.0 / fzero;
        (void)q;
    }
    __DoneExceptionHandler();
    out("end\n");
    return 0;
}
