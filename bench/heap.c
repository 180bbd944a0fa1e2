/* malloc/free of small blocks in LIFO and random order, realloc growth,
 * and the LIFO pattern on 1, 2 and 4 threads at once. */
#include <stdlib.h>
#include "bench.h"
#include "bench_threads.h"

static void lifo_32(void *ctx, long n) {
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        void *p = malloc(32);
        bench_sink += (unsigned long)p;
        free(p);
    }
}

static void lifo_mixed(void *ctx, long n) {
    (void)ctx;
    void *p[8];
    for (long i = 0; i < n; ++i) {
        for (int k = 0; k < 8; ++k) p[k] = malloc(16 + 24 * k);
        for (int k = 7; k >= 0; --k) free(p[k]);
    }
}

#define SLOTS 1024
static unsigned next_random(unsigned *s) {
    *s = *s * 1103515245u + 12345u;
    return *s >> 8;
}

/* A pool of live blocks; each step frees a random one and allocates a new
 * block of random small size in its place. */
static void random_order(void *ctx, long n) {
    static void *slots[SLOTS];
    unsigned s = 12345;
    (void)ctx;
    for (int i = 0; i < SLOTS; ++i) slots[i] = malloc(8 + next_random(&s) % 120);
    for (long i = 0; i < n; ++i) {
        unsigned k = next_random(&s) % SLOTS;
        free(slots[k]);
        slots[k] = malloc(8 + next_random(&s) % 120);
    }
    for (int i = 0; i < SLOTS; ++i) free(slots[i]);
}

/* A batch of small blocks allocated in a row and freed in a shuffled
 * order, again and again; time per malloc/free pair. */
#define BATCH 1000
static void random_free_order(void *ctx, long n) {
    static void *blocks[BATCH];
    static unsigned order[BATCH];
    unsigned s = 777;
    (void)ctx;
    for (unsigned i = 0; i < BATCH; ++i) order[i] = i;
    for (unsigned i = BATCH - 1; i > 0; --i) {
        unsigned j = next_random(&s) % (i + 1), t = order[i];
        order[i] = order[j];
        order[j] = t;
    }
    long rounds = n / BATCH + 1;
    for (long r = 0; r < rounds; ++r) {
        for (unsigned i = 0; i < BATCH; ++i) blocks[i] = malloc(16 + (i * 7) % 48);
        for (unsigned i = 0; i < BATCH; ++i) free(blocks[order[i]]);
    }
}

/* A buffer grown by realloc the way text accumulators grow. */
static void realloc_growth(void *ctx, long n) {
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        size_t size = 16;
        char *p = malloc(size);
        while (size < 16384) {
            size += size / 2;
            p = realloc(p, size);
            p[size - 1] = 1;
        }
        bench_sink += (unsigned long)p;
        free(p);
    }
}

static void thread_lifo(void *arg) { lifo_32(0, *(long *)arg); }

static void threads_lifo(int threads, long n) {
    long per[8];
    void *args[8];
    for (int i = 0; i < threads; ++i) {
        per[i] = n;
        args[i] = &per[i];
    }
    bench_parallel(threads, thread_lifo, args);
}

static void threads_1(void *ctx, long n) { (void)ctx; threads_lifo(1, n); }
static void threads_2(void *ctx, long n) { (void)ctx; threads_lifo(2, n); }
static void threads_4(void *ctx, long n) { (void)ctx; threads_lifo(4, n); }

int main(void) {
    bench_run("malloc_free_lifo_32", lifo_32, 0);
    bench_run("malloc_free_lifo_mixed8", lifo_mixed, 0);
    bench_run("malloc_free_random", random_order, 0);
    bench_run("malloc_free_shuffled_batch", random_free_order, 0);
    bench_run("realloc_growth_16k", realloc_growth, 0);
    /* per malloc/free pair on each thread, threads running at once */
    bench_run("heap_lifo_threads1", threads_1, 0);
    bench_run("heap_lifo_threads2", threads_2, 0);
    bench_run("heap_lifo_threads4", threads_4, 0);
    return 0;
}
