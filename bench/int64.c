/* 64-bit integer text: sprintf of "%lld" and "%llx" over random 64-bit
 * values of every magnitude and over values of the full 19 digits, and
 * strtoll of the same texts (made here, not by the run-time under test).
 * One iteration is one call. */
#include <stdio.h>
#include <stdlib.h>
#include "bench.h"

/* Must stay a power of two: i & MASK then wraps the index, so call 4095 uses entry 4095 and call
   4096 entry 0 again. */
#define COUNT 4096
#define MASK (COUNT - 1)
/* The longest text is a sign, 19 digits and the terminator, 21 bytes. */
#define WIDTH 24

static long long mixed[COUNT];       /* every magnitude, both signs */
static long long full[COUNT];        /* 19 digits */
static char mixed_text[COUNT][WIDTH];
static char full_text[COUNT][WIDTH];
static char out[64];

/* The low bits of this kind of generator repeat after short periods. Swapping the halves puts
   state bit 16 at bit 0, so callers can use % and & 1 on the result. */
static unsigned next_random(unsigned *s) {
    *s = *s * 1103515245u + 12345u;
    return (*s >> 16) | (*s << 16);
}

static void put_text(char *p, long long v) {
    char tmp[WIDTH];
    int k = 0;
    /* Negating as unsigned keeps the most negative value defined, whose magnitude
       9223372036854775808 does not fit a long long. */
    unsigned long long u = v < 0 ? 0ull - (unsigned long long)v : (unsigned long long)v;
    /* Digits come out lowest first and are copied back in reverse. Testing after the first digit
       makes 0 give "0", not an empty text. */
    do tmp[k++] = (char)('0' + u % 10); while (u /= 10);
    if (v < 0) *p++ = '-';
    while (k) *p++ = tmp[--k];
    *p = 0;
}

static void setup(void) {
    unsigned s = 64;
    for (int i = 0; i < COUNT; ++i) {
        unsigned long long r = (unsigned long long)next_random(&s) << 32 | next_random(&s);
        /* The random shift spreads the values over all bit lengths: a shift of 60 leaves 0 to 15.
           Unshifted values would nearly all have 18 or more digits. */
        long long v = (long long)(r >> (next_random(&s) % 64));
        mixed[i] = (next_random(&s) & 1) ? -v : v;
        /* The remainder is below 8 * 10^18, so the sum runs from 10^18 to 8999999999999999999: 19
           digits, and still below the signed limit. */
        full[i] = 1000000000000000000LL + (long long)(r % 8000000000000000000ULL);
        put_text(mixed_text[i], mixed[i]);
        put_text(full_text[i], full[i]);
    }
}

/* The summed lengths and a byte of out go to bench_sink so that the calls have a used result.
   Index 1 is written even by the shortest text, "0", as its terminator. */
#define PRINT_BENCH(name, FMT, VALUES)                                                 \
    static void name(void *ctx, long n) {                                             \
        unsigned long sum = 0;                                                        \
        (void)ctx;                                                                    \
        for (long i = 0; i < n; ++i) sum += (unsigned)sprintf(out, FMT, VALUES[i & MASK]); \
        bench_sink += sum + (unsigned char)out[1];                                    \
    }
/* Under "%llx" a negative value prints as its two's complement, so -1 gives 16 digits. */
PRINT_BENCH(print_lld_mixed, "%lld", mixed)
PRINT_BENCH(print_lld_19digit, "%lld", full)
PRINT_BENCH(print_llx_mixed, "%llx", mixed)

#define PARSE_BENCH(name, TEXTS)                                                          \
    static void name(void *ctx, long n) {                                                \
        unsigned long sum = 0;                                                           \
        char *end;                                                                       \
        (void)ctx;                                                                       \
        for (long i = 0; i < n; ++i)                                                     \
            sum += (unsigned long)strtoll(TEXTS[i & MASK], &end, 10) + (unsigned long)end; \
        bench_sink += sum;                                                               \
    }
PARSE_BENCH(parse_mixed, mixed_text)
PARSE_BENCH(parse_19digit, full_text)

int main(void) {
    /* Must come before the runs, which only read the tables. */
    setup();
    bench_run("sprintf_lld_mixed", print_lld_mixed, 0);
    bench_run("sprintf_lld_19digit", print_lld_19digit, 0);
    bench_run("sprintf_llx_mixed", print_llx_mixed, 0);
    bench_run("strtoll_mixed", parse_mixed, 0);
    bench_run("strtoll_19digit", parse_19digit, 0);
    return 0;
}
