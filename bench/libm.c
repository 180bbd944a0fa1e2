/* Math functions over random arguments (fixed seed): each iteration calls
 * the function on 1024 arguments of its usual range and sums the results. */
#include <math.h>
#include "bench.h"

#define N 1024

/* Shared by all cases: a case works on whatever the last fill left here. */
static double xs[N], ys[N];

/* Carries on from one fill to the next, so adding, removing or reordering fills, or changing N,
   changes the arguments of the later cases. */
static unsigned long long state = 0x243F6A8885A308D3ull;

static double uniform(double lo, double hi) {
    /* The arithmetic wraps modulo 2^64, which the generator relies on. */
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    /* The top 53 bits fit a double's mantissa exactly, and scaling by 2^-53 makes them a fraction
       below 1. For -10 to 10, a shifted state of 2^52 is one half and gives 0. */
    return lo + (hi - lo) * (double)(state >> 11) * 0x1p-53;
}

/* Draws ys even for cases that use only xs, so each fill advances the generator by 2048 steps. */
static void fill(double lo, double hi, double ylo, double yhi) {
    for (int i = 0; i < N; ++i) {
        xs[i] = uniform(lo, hi);
        ys[i] = uniform(ylo, yhi);
    }
}

/* fn serves both as the call and as part of the name, so BENCH1(sin) defines bench_sin. */
#define BENCH1(fn)                                          \
    static void bench_##fn(void *ctx, long n) {             \
        (void)ctx;                                          \
        double s = 0;                                       \
        for (long k = 0; k < n; ++k)                        \
            for (int i = 0; i < N; ++i) s += fn(xs[i]);     \
        bench_sink += (unsigned long)(long long)s;          \
    }
/* Same loop for two arguments, pairing xs[i] with ys[i]. */
#define BENCH2(fn)                                          \
    static void bench_##fn(void *ctx, long n) {             \
        (void)ctx;                                          \
        double s = 0;                                       \
        for (long k = 0; k < n; ++k)                        \
            for (int i = 0; i < N; ++i) s += fn(xs[i], ys[i]); \
        bench_sink += (unsigned long)(long long)s;          \
    }

BENCH1(sin) BENCH1(cos) BENCH1(tan) BENCH1(atan) BENCH1(exp) BENCH1(log)
BENCH1(log10) BENCH1(sqrt) BENCH1(asin) BENCH1(sinh) BENCH1(cbrt)
BENCH2(pow) BENCH2(atan2) BENCH2(fmod)

static void bench_sin_large(void *ctx, long n) { bench_sin(ctx, n); }

/* A run belongs to the fill above it; moving it past another fill changes its argument range. */
int main(void) {
    fill(-10, 10, 0, 1);
    bench_run("libm_sin", bench_sin, 0);
    bench_run("libm_cos", bench_cos, 0);
    bench_run("libm_tan", bench_tan, 0);
    bench_run("libm_atan", bench_atan, 0);
    bench_run("libm_sinh", bench_sinh, 0);
    bench_run("libm_cbrt", bench_cbrt, 0);
    fill(-1e6, 1e6, -1e6, 1e6);
    bench_run("libm_atan2", bench_atan2, 0);
    bench_run("libm_fmod", bench_fmod, 0);
    fill(-1e300, 1e300, 0, 1);
    bench_run("libm_sin_huge", bench_sin_large, 0);
    /* Keeps exp finite and above the denormals: doubles overflow just under exp(710). */
    fill(-700, 700, 0, 1);
    bench_run("libm_exp", bench_exp, 0);
    /* Starts above zero, as the logarithms need positive arguments. */
    fill(1e-3, 1e6, 0, 1);
    bench_run("libm_log", bench_log, 0);
    bench_run("libm_log10", bench_log10, 0);
    bench_run("libm_sqrt", bench_sqrt, 0);
    /* The whole domain of asin; outside it the result is NaN. */
    fill(-1, 1, 0, 1);
    bench_run("libm_asin", bench_asin, 0);
    /* The base stays positive because a negative one with a fractional exponent gives NaN. Results
       lie between about 1e-60 and 1e60. */
    fill(1e-3, 100, -20, 20);
    bench_run("libm_pow", bench_pow, 0);
    return 0;
}
