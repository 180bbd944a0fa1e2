/* Integer text conversion over a million mixed values: strtol, strtoul,
 * atoi, and the formatters itoa and ultoa. glibc has no itoa or ultoa, so
 * its build formats with snprintf in those cases (the case names say
 * "or_snprintf"): those ratios compare against the nearest glibc way, not
 * the same function. */
#include <stdlib.h>
#include "bench.h"
#ifdef __linux__
#include <stdio.h>
#endif

#define COUNT (1L << 20)
#define MASK (COUNT - 1)
#define WIDTH 12

static char mixed[COUNT][WIDTH];   /* decimal, every length, both signs */
static char ten[COUNT][WIDTH];     /* decimal, 10 digits */
static char hex[COUNT][WIDTH];     /* hexadecimal, every length */
static long values[COUNT];

static unsigned next_random(unsigned *s) {
    *s = *s * 1103515245u + 12345u;
    return (*s >> 16) | (*s << 16);
}

/* The texts are made here, not by the run-time under test. */
static void put_text(char *out, unsigned long v, unsigned radix, int minus) {
    char tmp[WIDTH];
    int k = 0;
    do tmp[k++] = "0123456789abcdef"[v % radix]; while (v /= radix);
    if (minus) *out++ = '-';
    while (k) *out++ = tmp[--k];
    *out = 0;
}

static void setup(void) {
    unsigned s = 2024;
    for (long i = 0; i < COUNT; ++i) {
        unsigned r = next_random(&s);
        unsigned long v = r >> (next_random(&s) % 32);
        int minus = next_random(&s) & 1;
        if (!minus && v > 0x7FFFFFFFul) v &= 0x7FFFFFFFul;
        if (minus && v > 0x80000000ul) v &= 0x7FFFFFFFul;
        values[i] = minus ? -(long)v : (long)v;
        put_text(mixed[i], v, 10, minus);
        put_text(ten[i], 1000000000ul + next_random(&s) % 1147483647ul, 10, 0);
        put_text(hex[i], r >> (next_random(&s) % 32), 16, 0);
    }
}

static void bench_strtol_mixed(void *ctx, long n) {
    unsigned long sum = 0;
    char *end;
    (void)ctx;
    for (long i = 0; i < n; ++i) sum += (unsigned long)strtol(mixed[i & MASK], &end, 10) + (unsigned long)end;
    bench_sink += sum;
}

static void bench_strtol_10digit(void *ctx, long n) {
    unsigned long sum = 0;
    char *end;
    (void)ctx;
    for (long i = 0; i < n; ++i) sum += (unsigned long)strtol(ten[i & MASK], &end, 10) + (unsigned long)end;
    bench_sink += sum;
}

static void bench_strtoul_hex(void *ctx, long n) {
    unsigned long sum = 0;
    char *end;
    (void)ctx;
    for (long i = 0; i < n; ++i) sum += strtoul(hex[i & MASK], &end, 16) + (unsigned long)end;
    bench_sink += sum;
}

static void bench_strtoul_base0(void *ctx, long n) {
    unsigned long sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) sum += strtoul(mixed[i & MASK], NULL, 0);
    bench_sink += sum;
}

static void bench_atoi_mixed(void *ctx, long n) {
    unsigned long sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) sum += (unsigned long)atoi(mixed[i & MASK]);
    bench_sink += sum;
}

#ifdef __linux__
#define FORMAT_INT_10(v, buf) snprintf(buf, sizeof buf, "%d", (int)(v))
#define FORMAT_ULONG_10(v, buf) snprintf(buf, sizeof buf, "%lu", (unsigned long)(v))
#define FORMAT_ULONG_16(v, buf) snprintf(buf, sizeof buf, "%lx", (unsigned long)(v))
#else
/* brimrt's _ultoa is the wide ltoa; msvcrt knows ultoa only as _ultoa. */
#ifdef _BRT_H_INCLUDED
#define ULTOA ultoa
#else
#define ULTOA _ultoa
#endif
#define FORMAT_INT_10(v, buf) _itoa((int)(v), buf, 10)
#define FORMAT_ULONG_10(v, buf) ULTOA((unsigned long)(v), buf, 10)
#define FORMAT_ULONG_16(v, buf) ULTOA((unsigned long)(v), buf, 16)
#endif

/* One formatting loop per case: FORMAT(value, buf) over the values. */
#define FORMAT_BENCH(name, FORMAT)                     \
    static void name(void *ctx, long n) {              \
        char buf[40];                                  \
        unsigned long sum = 0;                         \
        (void)ctx;                                     \
        for (long i = 0; i < n; ++i) {                 \
            FORMAT(values[i & MASK], buf);             \
            sum += (unsigned char)buf[1];              \
        }                                              \
        bench_sink += sum;                             \
    }
FORMAT_BENCH(bench_itoa_10, FORMAT_INT_10)
FORMAT_BENCH(bench_ultoa_10, FORMAT_ULONG_10)
FORMAT_BENCH(bench_ultoa_16, FORMAT_ULONG_16)

int main(void) {
    setup();
    bench_run("strtol_mixed", bench_strtol_mixed, 0);
    bench_run("strtol_10digit", bench_strtol_10digit, 0);
    bench_run("strtoul_hex", bench_strtoul_hex, 0);
    bench_run("strtoul_base0_mixed", bench_strtoul_base0, 0);
    bench_run("atoi_mixed", bench_atoi_mixed, 0);
    bench_run("itoa_or_snprintf_10", bench_itoa_10, 0);
    bench_run("ultoa_or_snprintf_10", bench_ultoa_10, 0);
    bench_run("ultoa_or_snprintf_16", bench_ultoa_16, 0);
    return 0;
}
