/* The string and memory functions at 16 B, 256 B, 4 KiB and 1 MiB:
 * memcpy, memmove (overlapping, destination 8 bytes above the source),
 * memset, memchr and strchr (the byte is the last one), memcmp and strcmp
 * (equal contents), strlen and strcpy. Buffers are 64-byte aligned.
 * Calls go through volatile pointers so that no build expands them
 * inline: each build measures its library's own function. */
#include <stdlib.h>
#include "bench.h"

static void *(*volatile f_memcpy)(void *, const void *, size_t);
static void *(*volatile f_memmove)(void *, const void *, size_t);
static void *(*volatile f_memset)(void *, int, size_t);
static void *(*volatile f_memchr)(const void *, int, size_t);
static int (*volatile f_memcmp)(const void *, const void *, size_t);
static size_t (*volatile f_strlen)(const char *);
static char *(*volatile f_strchr)(const char *, int);
static int (*volatile f_strcmp)(const char *, const char *);
static char *(*volatile f_strcpy)(char *, const char *);

#define MAX_SIZE (1 << 20)

static char *a, *b, *c; /* MAX_SIZE + 128 bytes each */

struct job {
    size_t n;
};

static char *aligned(size_t n) {
    char *p = malloc(n + 64);
    return (char *)(((unsigned long)p + 63) & ~63ul);
}

/* a and b: n bytes of 'a' with 'Z' last and a terminator after */
static void prepare(size_t n) {
    memset(a, 'a', n);
    memset(b, 'a', n);
    a[n - 1] = b[n - 1] = 'Z';
    a[n] = b[n] = 0;
}

static void run_memcpy(void *ctx, long it) {
    size_t n = ((struct job *)ctx)->n;
    while (it--) bench_sink += (unsigned long)f_memcpy(c, a, n);
}
static void run_memmove(void *ctx, long it) {
    size_t n = ((struct job *)ctx)->n;
    while (it--) bench_sink += (unsigned long)f_memmove(c + 8, c, n);
}
static void run_memset(void *ctx, long it) {
    size_t n = ((struct job *)ctx)->n;
    while (it--) bench_sink += (unsigned long)f_memset(c, 'x', n);
}
static void run_memchr(void *ctx, long it) {
    size_t n = ((struct job *)ctx)->n;
    while (it--) bench_sink += (unsigned long)f_memchr(a, 'Z', n);
}
static void run_memcmp(void *ctx, long it) {
    size_t n = ((struct job *)ctx)->n;
    while (it--) bench_sink += (unsigned long)f_memcmp(a, b, n);
}
static void run_strlen(void *ctx, long it) {
    (void)ctx;
    while (it--) bench_sink += f_strlen(a);
}
static void run_strchr(void *ctx, long it) {
    (void)ctx;
    while (it--) bench_sink += (unsigned long)f_strchr(a, 'Z');
}
static void run_strcmp(void *ctx, long it) {
    (void)ctx;
    while (it--) bench_sink += (unsigned long)f_strcmp(a, b);
}
static void run_strcpy(void *ctx, long it) {
    (void)ctx;
    while (it--) bench_sink += (unsigned long)f_strcpy(c, a);
}

int main(void) {
    static const struct { const char *name; bench_fn fn; } funcs[] = {
        {"memcpy", run_memcpy}, {"memmove", run_memmove}, {"memset", run_memset},
        {"memchr", run_memchr}, {"memcmp", run_memcmp},   {"strlen", run_strlen},
        {"strchr", run_strchr}, {"strcmp", run_strcmp},   {"strcpy", run_strcpy},
    };
    static const struct { const char *tag; size_t n; } sizes[] = {
        {"16", 16}, {"256", 256}, {"4k", 4096}, {"1m", MAX_SIZE},
    };
    /* set at run time: the address of an imported function is not a
     * constant that every toolchain can put into static data */
    f_memcpy = memcpy;
    f_memmove = memmove;
    f_memset = memset;
    f_memchr = memchr;
    f_memcmp = memcmp;
    f_strlen = strlen;
    f_strchr = strchr;
    f_strcmp = strcmp;
    f_strcpy = strcpy;
    a = aligned(MAX_SIZE + 128);
    b = aligned(MAX_SIZE + 128);
    c = aligned(MAX_SIZE + 128);
    memset(c, 'c', MAX_SIZE + 128);
    for (size_t f = 0; f < sizeof funcs / sizeof funcs[0]; ++f)
        for (size_t s = 0; s < sizeof sizes / sizeof sizes[0]; ++s) {
            char name[64];
            size_t k = strlen(funcs[f].name);
            struct job job = {sizes[s].n};
            memcpy(name, funcs[f].name, k);
            name[k] = '_';
            strcpy(name + k + 1, sizes[s].tag);
            prepare(sizes[s].n);
            bench_run(name, funcs[f].fn, &job);
        }
    return 0;
}
