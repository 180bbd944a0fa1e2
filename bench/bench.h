/* The benchmark harness: one source builds against brimrt (brimcc), against
 * the toolchain's default run-time (msvcrt under Wine) and natively against
 * the host C library (gcc -m32). Each benchmark calls bench_run, which
 * calibrates the iteration count, times several rounds and prints one line
 * "name <best ns per iteration>" on standard output.
 *
 * Only standard C and this header are used, so all three builds see the
 * same code. */
#ifndef BENCH_H
#define BENCH_H

#include <stddef.h>
#include <string.h>

#ifdef _WIN32
__declspec(dllimport) int __stdcall QueryPerformanceCounter(long long *);
__declspec(dllimport) int __stdcall QueryPerformanceFrequency(long long *);
__declspec(dllimport) void *__stdcall GetStdHandle(unsigned long);
__declspec(dllimport) int __stdcall WriteFile(void *, const void *, unsigned long, unsigned long *, void *);
static double bench_now_ns(void) {
    static long long freq;
    long long t;
    if (!freq) QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&t);
    return (double)t * 1e9 / (double)freq;
}
static void bench_write(const char *s, size_t n) {
    unsigned long done;
    WriteFile(GetStdHandle((unsigned long)-11), s, n, &done, 0);
}
#else
#include <time.h>
#include <unistd.h>
static double bench_now_ns(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e9 + (double)ts.tv_nsec;
}
static void bench_write(const char *s, size_t n) {
    if (write(1, s, n) < 0) {}
}
#endif

/* Results that the compiler must not optimise away go here. */
static volatile unsigned long bench_sink;

typedef void (*bench_fn)(void *ctx, long iterations);

static void bench_print(const char *name, double ns) {
    char line[128];
    size_t n = strlen(name);
    if (n > 100) n = 100;
    memcpy(line, name, n);
    line[n++] = ' ';
    /* fixed-point with three decimals, without printf */
    unsigned long long milli = (unsigned long long)(ns * 1000.0 + 0.5);
    char digits[32];
    int k = 0;
    unsigned long long whole = milli / 1000;
    do digits[k++] = (char)('0' + whole % 10); while (whole /= 10);
    while (k) line[n++] = digits[--k];
    line[n++] = '.';
    line[n++] = (char)('0' + milli / 100 % 10);
    line[n++] = (char)('0' + milli / 10 % 10);
    line[n++] = (char)('0' + milli % 10);
    line[n++] = '\n';
    bench_write(line, n);
}

/* Times fn(ctx, iterations): grows the count until one round takes about
 * 20 ms, then keeps the best of 5 rounds, in nanoseconds per iteration. */
static double bench_run(const char *name, bench_fn fn, void *ctx) {
    long iterations = 1;
    for (;;) {
        double t0 = bench_now_ns();
        fn(ctx, iterations);
        double t = bench_now_ns() - t0;
        if (t > 20e6 || iterations > (1L << 28)) break;
        iterations *= t < 2e6 ? 8 : 2;
    }
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        double t0 = bench_now_ns();
        fn(ctx, iterations);
        double t = (bench_now_ns() - t0) / (double)iterations;
        if (t < best) best = t;
    }
    bench_print(name, best);
    return best;
}

#endif
