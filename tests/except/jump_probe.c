/* longjmp as whole programs use it: out of signal handlers after faults,
 * and to buffers whose frames have returned. The first argument picks the
 * case. */
#include <brimrt.h>
#include <setjmp.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include "../programs/probe_out.h"

static jmp_buf env;
static volatile int zero;

static void *chain_head(void) {
    void *h;
    __asm__ volatile("movl %%fs:0, %0" : "=r"(h));
    return h;
}

static void back_out(int sig) { longjmp(env, sig); }

/* Three faults in a row, each caught by a handler that jumps out of it:
 * each later one reaches the handler only when the jump put the exception
 * chain back. */
static void faults(void) {
    void *head = chain_head();
    for (volatile int round = 0; round < 3; ++round) {
        int sig;
        signal(SIGSEGV, back_out);
        signal(SIGIDIVZ, back_out);
        sig = setjmp(env);
        if (sig == 0) {
            if (round == 1) out_int(10 / zero);
            else *(volatile int *)(round * 4) = round;
            out("not caught\n");
            return;
        }
        out("caught ");
        out_int(sig);
        out(chain_head() == head ? " chain ok\n" : " chain wrong\n");
    }
}

/* A function that linked a registration record, saved the buffer and
 * returned: its record is gone from the chain. */
static __attribute__((noinline)) void save_with_record(void) {
    __try_record record;
    memset(&record, 0, sizeof record);
    __TryInit(&record);
    if (setjmp(env)) out("back in a dead frame\n");
    __TryFini(&record);
}

static __attribute__((noinline)) void jump_from_deeper(void) {
    volatile char pad[512];
    pad[0] = 1;
    longjmp(env, pad[0]);
}

static volatile char sink;

static __attribute__((noinline)) void save_plain(void) {
    volatile char pad[512];
    pad[0] = 0;
    sink = pad[0];
    if (setjmp(env)) out("back in a dead frame\n");
}

int main(int argc, char **argv) {
    void *record[2];
    const char *mode = argc > 1 ? argv[1] : "";
    __NewExceptionHandler(record);
    if (!strcmp(mode, "faults")) {
        faults();
    } else if (!strcmp(mode, "dead-record")) {
        save_with_record();
        jump_from_deeper();
    } else if (!strcmp(mode, "dead-frame")) {
        save_plain();
        longjmp(env, 1);
    }
    __DoneExceptionHandler();
    out("end\n");
    return 0;
}
