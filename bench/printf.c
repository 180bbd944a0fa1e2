/* Formatted output into strings: sprintf of "%d", "%s" and "%08x", a mixed
 * format of four conversions, and a bounded call whose text is cut at 16
 * bytes. No floating conversions. The bounded form is snprintf for the
 * peers and _bprintf for brimrt, which stores the same bytes (brimrt has no
 * snprintf). One iteration is one call. */
#include <stdio.h>
#include "bench.h"

#ifdef _BRT_H_INCLUDED
#define bounded_print _bprintf
#else
#define bounded_print snprintf
#endif

#define COUNT 4096
#define MASK (COUNT - 1)

static int values[COUNT];
static const char *words[COUNT];
static const char *const pool[] = {"a", "word", "formatted", "output engine", "x", "brimrt.dll",
                                   "sixteen chars!!!", "the longest word of them all"};
static char out[128];

static unsigned next_random(unsigned *s) {
    *s = *s * 1103515245u + 12345u;
    return (*s >> 16) | (*s << 16);
}

static void setup(void) {
    unsigned s = 7;
    for (int i = 0; i < COUNT; ++i) {
        unsigned r = next_random(&s);
        values[i] = (int)(r >> (next_random(&s) % 32)) * ((r & 1) ? -1 : 1);
        words[i] = pool[next_random(&s) % (sizeof pool / sizeof pool[0])];
    }
}

static void print_d(void *ctx, long n) {
    unsigned long sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) sum += (unsigned)sprintf(out, "%d", values[i & MASK]);
    bench_sink += sum + (unsigned char)out[0];
}

static void print_s(void *ctx, long n) {
    unsigned long sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) sum += (unsigned)sprintf(out, "%s", words[i & MASK]);
    bench_sink += sum + (unsigned char)out[0];
}

static void print_08x(void *ctx, long n) {
    unsigned long sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) sum += (unsigned)sprintf(out, "%08x", (unsigned)values[i & MASK]);
    bench_sink += sum + (unsigned char)out[0];
}

static void print_mixed(void *ctx, long n) {
    unsigned long sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        long k = i & MASK;
        sum += (unsigned)sprintf(out, "%s=%6d [%08x] %c;", words[k], values[k], (unsigned)values[k],
                                 'a' + (int)(k & 15));
    }
    bench_sink += sum + (unsigned char)out[0];
}

static void print_bounded(void *ctx, long n) {
    unsigned long sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        long k = i & MASK;
        bounded_print(out, 16, "%s: %d", words[k], values[k]);
        sum += (unsigned char)out[k & 7];
    }
    bench_sink += sum;
}

int main(void) {
    setup();
    bench_run("sprintf_d", print_d, 0);
    bench_run("sprintf_s", print_s, 0);
    bench_run("sprintf_08x", print_08x, 0);
    bench_run("sprintf_mixed4", print_mixed, 0);
    bench_run("snprintf_bounded16", print_bounded, 0);
    return 0;
}
