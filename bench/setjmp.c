/* A setjmp and longjmp round trip, the jump coming from a called function;
 * in the brimrt build also a __TryInit/__TryFini pair, what a function
 * with guarded blocks pays on entry and exit. */
#include <setjmp.h>
#include "bench.h"
#ifdef _BRT_H_INCLUDED
#include <brimrt.h>
#endif

static jmp_buf env;

static __attribute__((noinline)) void jump_back(void) { longjmp(env, 1); }

static void bench_round_trip(void *ctx, long n) {
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        if (setjmp(env) == 0) jump_back();
        bench_sink++;
    }
}

#ifdef _BRT_H_INCLUDED
static void bench_try_pair(void *ctx, long n) {
    __try_record record;
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        __TryInit(&record);
        bench_sink++;
        __TryFini(&record);
    }
}
#endif

int main(void) {
    bench_run("setjmp_longjmp", bench_round_trip, 0);
#ifdef _BRT_H_INCLUDED
    bench_run("try_init_fini", bench_try_pair, 0);
#endif
    return 0;
}
