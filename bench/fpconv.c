/* Floating-point text: sprintf of "%.17g", "%e" and "%.6f" of random
 * doubles, and strtod of those texts (the "%.17g" ones round-trip). The doubles have random 53-bit
 * significands and magnitudes from 1e-5 to 1e15 (fixed seed), the range
 * where every library prints every digit. One iteration is one call. */
#include <stdio.h>
#include <stdlib.h>
#include "bench.h"

/* A table of random values and three tables of their texts are filled before timing, and the loops
   then cycle through them. The printing loops format the values, and the parsing loops read the
   texts back. COUNT must remain a power of two, since i & MASK stands in for a remainder: i = 4097
   selects entry 1. */
#define COUNT 4096
#define MASK (COUNT - 1)

static double values[COUNT];
static char texts_g17[COUNT][32];
static char texts_e[COUNT][32];
static char texts_f6[COUNT][40];
static char out[128];

/* A xorshift generator; the state must not be zero, because zero would only produce zero again. */
static unsigned long long next_random(unsigned long long *s) {
    *s ^= *s << 13;
    *s ^= *s >> 7;
    *s ^= *s << 17;
    return *s;
}

static void setup(void) {
    unsigned long long s = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < COUNT; ++i) {
        /* Dropping 11 of the 64 bits leaves 53, which a double holds exactly; dividing by 2^53 is
           exact too. */
        double m = (double)(next_random(&s) >> 11) / 9007199254740992.0; /* [0, 1) */
        /* The remainder is 0 to 20, so k runs from -5 to 15. */
        int k = (int)(next_random(&s) % 21) - 5;
        double scale = 1;
        for (int j = 0; j < (k < 0 ? -k : k); ++j) scale *= 10;
        /* Negative powers divide, because 10 to 100000 are exact doubles while 0.1 is not. With m
           = 0.5 and k = -2, scale is 100 and the magnitude 0.005. */
        values[i] = (k < 0 ? m / scale : m * scale) * ((next_random(&s) & 1) ? -1 : 1);
        sprintf(texts_g17[i], "%.17g", values[i]);
        sprintf(texts_e[i], "%e", values[i]);
        /* At most 15 digits precede the point, so with sign, point, six decimals and terminator
           the text needs 24 bytes. */
        sprintf(texts_f6[i], "%.6f", values[i]);
    }
}

static void print_g17(void *ctx, long n) {
    unsigned long sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) sum += (unsigned)sprintf(out, "%.17g", values[i & MASK]);
    /* Lengths add up in a local variable, so the volatile sink is touched once per round and not
       per call. */
    bench_sink += sum + (unsigned char)out[0];
}

static void print_e(void *ctx, long n) {
    unsigned long sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) sum += (unsigned)sprintf(out, "%e", values[i & MASK]);
    bench_sink += sum + (unsigned char)out[0];
}

static void print_f6(void *ctx, long n) {
    unsigned long sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) sum += (unsigned)sprintf(out, "%.6f", values[i & MASK]);
    bench_sink += sum + (unsigned char)out[0];
}

static void parse_g17(void *ctx, long n) {
    double sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) sum += strtod(texts_g17[i & MASK], NULL);
    /* Comparing the total with zero makes the sink depend on the parsed values without converting
       a possibly negative sum to unsigned. */
    bench_sink += (unsigned long)(sum != 0);
}

static void parse_e(void *ctx, long n) {
    double sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) sum += strtod(texts_e[i & MASK], NULL);
    bench_sink += (unsigned long)(sum != 0);
}

static void parse_f6(void *ctx, long n) {
    double sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) sum += strtod(texts_f6[i & MASK], NULL);
    bench_sink += (unsigned long)(sum != 0);
}

int main(void) {
    setup();
    /* The percent signs in these names are printed as they stand, since bench_print copies the
       bytes and does no formatting. */
    bench_run("sprintf_%.17g", print_g17, 0);
    bench_run("sprintf_%e", print_e, 0);
    bench_run("sprintf_%.6f", print_f6, 0);
    bench_run("strtod_%.17g", parse_g17, 0);
    bench_run("strtod_%e", parse_e, 0);
    bench_run("strtod_%.6f", parse_f6, 0);
    return 0;
}
