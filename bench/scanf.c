/* sscanf over texts made here: a decimal integer, a hexadecimal one, a
 * word, and a line of four mixed conversions (no floating ones). */
#include <stdio.h>
#include "bench.h"

#define COUNT 4096
#define MASK (COUNT - 1)

/* The longest decimal text, a sign, 10 digits and the terminator, takes 12 bytes. */
static char dec[COUNT][16];
static char hex[COUNT][16];
static char word[COUNT][24];
/* At most 32 bytes are used: 5 digits, 14 letters, 8 hexadecimal digits, one capital, three spaces
   and the terminator. */
static char line[COUNT][64];

static unsigned next_random(unsigned *s) {
    *s = *s * 1103515245u + 12345u;
    /* Moves the better-mixed high half down, where the % and & 1 of the callers look. */
    return (*s >> 16) | (*s << 16);
}

/* Returns the address of the terminator, so that the caller can append by overwriting it. */
static char *put_number(char *out, unsigned long v, unsigned radix, int minus) {
    /* Enough for 32-bit values in radix 10 or 16; a small radix such as 2 would need more. */
    char tmp[16];
    int k = 0;
    do tmp[k++] = "0123456789abcdef"[v % radix]; while (v /= radix);
    if (minus) *out++ = '-';
    while (k) *out++ = tmp[--k];
    *out = 0;
    return out;
}

static char *put_word(char *out, unsigned *s) {
    /* Lengths run from 3 to 14 letters. */
    int len = 3 + (int)(next_random(s) % 12);
    for (int i = 0; i < len; ++i) *out++ = (char)('a' + next_random(s) % 26);
    *out = 0;
    return out;
}

static void setup(void) {
    unsigned s = 77;
    for (int i = 0; i < COUNT; ++i) {
        unsigned r = next_random(&s);
        /* The shift binds before the mask, which keeps the magnitude within an int, as "%d"
           requires. */
        put_number(dec[i], r >> (next_random(&s) % 32) & 0x7FFFFFFF, 10, next_random(&s) & 1);
        /* Needs no mask, since "%x" stores into an unsigned. */
        put_number(hex[i], r >> (next_random(&s) % 32), 16, 0);
        put_word(word[i], &s);
        /* Builds a line such as "40213 abcde 1f3a Q", each piece starting where the previous one
           ended. */
        char *p = put_number(line[i], next_random(&s) % 100000, 10, 0);
        *p++ = ' ';
        p = put_word(p, &s);
        *p++ = ' ';
        p = put_number(p, next_random(&s), 16, 0);
        *p++ = ' ';
        *p++ = (char)('A' + next_random(&s) % 26);
        *p = 0;
    }
}

static void bench_d(void *ctx, long n) {
    unsigned long sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        int v = 0;
        sum += (unsigned)sscanf(dec[i & MASK], "%d", &v) + (unsigned)v;
    }
    bench_sink += sum;
}

static void bench_x(void *ctx, long n) {
    unsigned long sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        unsigned v = 0;
        sum += (unsigned)sscanf(hex[i & MASK], "%x", &v) + v;
    }
    bench_sink += sum;
}

static void bench_s(void *ctx, long n) {
    unsigned long sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        /* "%s" has no width here, so this must stay larger than the longest word plus its
           terminator, 15 bytes. */
        char buf[32];
        sum += (unsigned)sscanf(word[i & MASK], "%s", buf) + (unsigned char)buf[1];
    }
    bench_sink += sum;
}

static void bench_line(void *ctx, long n) {
    unsigned long sum = 0;
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        int a = 0;
        unsigned b = 0;
        char w[32], c = 0;
        /* The space before %c matters: %x stops at the blank, and %c, which does not skip blanks
           itself, would store it instead of the capital. The width 31 leaves room in w for the
           terminator. */
        sum += (unsigned)sscanf(line[i & MASK], "%d %31s %x %c", &a, w, &b, &c) + (unsigned)a + b +
               (unsigned char)c + (unsigned char)w[0];
    }
    bench_sink += sum;
}

int main(void) {
    /* Fills the four text tables first; on empty texts sscanf would convert nothing. */
    setup();
    bench_run("sscanf_d", bench_d, 0);
    bench_run("sscanf_x", bench_x, 0);
    bench_run("sscanf_s", bench_s, 0);
    bench_run("sscanf_line4", bench_line, 0);
    return 0;
}
