/* qsort of 100 000 random ints, of 10 000 random 32-byte records by a key
 * field, and of 100 000 ints already in order; each iteration copies the
 * input into the work array and sorts it. */
#include <stdlib.h>
#include <string.h>
#include "bench.h"

#define INTS 100000
#define RECORDS 10000

/* Two 4-byte fields and 24 bytes of payload make 32 bytes; only key takes part in the comparison,
   the rest is weight to move. */
struct record {
    unsigned id;
    unsigned key;
    char payload[24];
};

/* The inputs stay unchanged after main fills them; only the work arrays are sorted. */
static int ints[INTS], work_ints[INTS], sorted_ints[INTS];
static struct record records[RECORDS], work_records[RECORDS];

static unsigned next_random(unsigned *s) {
    *s = *s * 1103515245u + 12345u;
    /* Leaves 31 bits, so the value fits a non-negative int. */
    return *s >> 1;
}

static int by_int(const void *a, const void *b) {
    int x = *(const int *)a, y = *(const int *)b;
    /* Gives -1, 0 or 1 without subtracting the values, whose difference could overflow an int: 3
       against 5 gives 0 - 1. */
    return (x > y) - (x < y);
}

static int by_key(const void *a, const void *b) {
    unsigned x = ((const struct record *)a)->key, y = ((const struct record *)b)->key;
    /* The keys are unsigned, so a plain difference would wrap instead of going negative. */
    return (x > y) - (x < y);
}

static void sort_random_ints(void *ctx, long n) {
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        /* qsort works in place; without a fresh copy, every iteration after the first would sort
           ordered data. */
        memcpy(work_ints, ints, sizeof ints);
        qsort(work_ints, INTS, sizeof(int), by_int);
        bench_sink += (unsigned long)work_ints[INTS / 2];
    }
}

static void sort_records(void *ctx, long n) {
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        memcpy(work_records, records, sizeof records);
        qsort(work_records, RECORDS, sizeof(struct record), by_key);
        /* qsort promises no order among equal keys, so with duplicates this id may depend on the
           library. */
        bench_sink += work_records[RECORDS / 2].id;
    }
}

static void sort_sorted_ints(void *ctx, long n) {
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        memcpy(work_ints, sorted_ints, sizeof sorted_ints);
        qsort(work_ints, INTS, sizeof(int), by_int);
        /* Element 33333 holds 99999. */
        bench_sink += (unsigned long)work_ints[INTS / 3];
    }
}

int main(void) {
    /* One generator state feeds both loops, so changing INTS also changes the record keys. */
    unsigned s = 2024;
    for (int i = 0; i < INTS; ++i) {
        ints[i] = (int)next_random(&s);
        /* Strictly ascending, 0, 3, 6 up to 299997, with no duplicates. */
        sorted_ints[i] = i * 3;
    }
    for (int i = 0; i < RECORDS; ++i) {
        records[i].id = (unsigned)i;
        records[i].key = next_random(&s);
        memset(records[i].payload, i & 0x7F, sizeof records[i].payload);
    }
    bench_run("qsort_ints_100k_random", sort_random_ints, 0);
    bench_run("qsort_records32_10k_by_key", sort_records, 0);
    bench_run("qsort_ints_100k_sorted", sort_sorted_ints, 0);
    return 0;
}
