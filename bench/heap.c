/* malloc/free of small blocks in LIFO and random order, realloc growth,
 * replays of the allocation patterns of a compiler and an interpreter, the
 * LIFO pattern on 1, 2 and 4 threads at once, and blocks allocated on one
 * thread and freed on another. */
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


/* A replay: each step allocates one block whose size and lifetime class
 * come from a fixed-seed stream; each class is a queue that frees its
 * oldest block when full (short, medium and long lifetimes), and
 * permanent blocks stay until the replay restarts. The stream restarts,
 * freeing everything, every `length` steps, so every build replays the
 * same pattern. Time per step (one malloc and, in steady state, one free). */
struct lifetime_queue { void **slots; unsigned cap, head, count; };
struct replay {
    unsigned seed, step, length;
    unsigned (*size_of)(unsigned *seed);
    unsigned (*class_of)(unsigned *seed);
    struct lifetime_queue q[3];
    void **permanent;
    unsigned permanent_count, permanent_cap;
};

static void queue_push(struct lifetime_queue *q, void *p) {
    if (q->count == q->cap) {
        free(q->slots[q->head]);
        q->slots[q->head] = p;
        q->head = (q->head + 1) % q->cap;
    } else {
        q->slots[(q->head + q->count++) % q->cap] = p;
    }
}

static void replay_reset(struct replay *r, unsigned seed) {
    for (int k = 0; k < 3; ++k) {
        struct lifetime_queue *q = &r->q[k];
        for (unsigned i = 0; i < q->count; ++i) free(q->slots[(q->head + i) % q->cap]);
        q->head = q->count = 0;
    }
    for (unsigned i = 0; i < r->permanent_count; ++i) free(r->permanent[i]);
    r->permanent_count = 0;
    r->seed = seed;
    r->step = 0;
}

static void replay_run(struct replay *r, unsigned seed, long n) {
    for (long i = 0; i < n; ++i) {
        if (r->step == r->length) replay_reset(r, seed);
        ++r->step;
        unsigned size = r->size_of(&r->seed);
        unsigned c = r->class_of(&r->seed);
        char *p = malloc(size);
        p[0] = (char)i;
        if (c < 3) {
            queue_push(&r->q[c], p);
        } else if (r->permanent_count < r->permanent_cap) {
            r->permanent[r->permanent_count++] = p;
        } else {
            free(p);
        }
    }
}

/* A compiler: sizes 8 B to 64 KiB, most of them small; lifetimes from a
 * few steps (temporaries) to the whole run (symbols, types). */
static unsigned compiler_size(unsigned *s) {
    unsigned u = next_random(s) % 100, v = next_random(s);
    if (u < 70) return 8 + v % 57;
    if (u < 90) return 64 + v % 449;
    if (u < 98) return 512 + v % 3585;
    return 4096 + v % 61441;
}
static unsigned compiler_class(unsigned *s) {
    unsigned u = next_random(s) % 100;
    return u < 60 ? 0 : u < 85 ? 1 : u < 97 ? 2 : 3;
}
/* An interpreter: objects of 8 to 256 bytes, most of them short-lived. */
static unsigned interpreter_size(unsigned *s) {
    unsigned u = next_random(s) % 100, v = next_random(s);
    return u < 80 ? 8 + v % 57 : 64 + v % 193;
}
static unsigned interpreter_class(unsigned *s) {
    unsigned u = next_random(s) % 100;
    return u < 75 ? 0 : u < 95 ? 1 : u < 99 ? 2 : 3;
}

static void *compiler_slots[16 + 2048 + 32768], *compiler_kept[20000];
static struct replay compiler = {
    0, 0, 500000, compiler_size, compiler_class,
    {{compiler_slots, 16, 0, 0}, {compiler_slots + 16, 2048, 0, 0}, {compiler_slots + 16 + 2048, 32768, 0, 0}},
    compiler_kept, 0, 20000};
static void *interpreter_slots[32 + 4096 + 16384], *interpreter_kept[12000];
static struct replay interpreter = {
    0, 0, 1000000, interpreter_size, interpreter_class,
    {{interpreter_slots, 32, 0, 0}, {interpreter_slots + 32, 4096, 0, 0}, {interpreter_slots + 32 + 4096, 16384, 0, 0}},
    interpreter_kept, 0, 12000};

static void compiler_replay(void *ctx, long n) { (void)ctx; replay_run(&compiler, 20261221u, n); }
static void interpreter_replay(void *ctx, long n) { (void)ctx; replay_run(&interpreter, 4242u, n); }

/* Producer and consumer: one thread allocates, another frees what it
 * allocated, through a ring of 1,024 pointers. */
#define RING 1024
struct handoff {
    void *volatile slot[RING];
    volatile long produced, consumed;
    long n;
};
static void producer(void *arg) {
    struct handoff *h = (struct handoff *)arg;
    unsigned s = 99;
    for (long i = 0; i < h->n; ++i) {
        while (i - h->consumed >= RING) {}
        h->slot[i % RING] = malloc(16 + next_random(&s) % 112);
        __sync_synchronize();
        h->produced = i + 1;
    }
}
static void consumer(void *arg) {
    struct handoff *h = (struct handoff *)arg;
    for (long i = 0; i < h->n; ++i) {
        while (h->produced <= i) {}
        __sync_synchronize();
        free(h->slot[i % RING]);
        h->consumed = i + 1;
    }
}
static struct handoff handoffs[2];
struct role { bench_thread_fn fn; void *arg; };
static void run_role(void *arg) {
    struct role *r = (struct role *)arg;
    r->fn(r->arg);
}
static void run_handoff(int pairs, long n) {
    struct role roles[4];
    void *args[4];
    for (int k = 0; k < pairs; ++k) {
        handoffs[k].produced = handoffs[k].consumed = 0;
        handoffs[k].n = n;
        roles[2 * k].fn = producer;
        roles[2 * k + 1].fn = consumer;
        roles[2 * k].arg = roles[2 * k + 1].arg = &handoffs[k];
        args[2 * k] = &roles[2 * k];
        args[2 * k + 1] = &roles[2 * k + 1];
    }
    bench_parallel(2 * pairs, run_role, args);
}
static void handoff_2(void *ctx, long n) { (void)ctx; run_handoff(1, n); }
static void handoff_4(void *ctx, long n) { (void)ctx; run_handoff(2, n); }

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
    /* per allocation step of a replay of a real program's pattern */
    bench_run("replay_compiler", compiler_replay, 0);
    bench_run("replay_interpreter", interpreter_replay, 0);
    /* per malloc/free pair on each thread, threads running at once */
    bench_run("heap_lifo_threads1", threads_1, 0);
    bench_run("heap_lifo_threads2", threads_2, 0);
    bench_run("heap_lifo_threads4", threads_4, 0);
    /* per block, allocated on one thread and freed on another */
    bench_run("heap_handoff_threads2", handoff_2, 0);
    bench_run("heap_handoff_threads4", handoff_4, 0);
    return 0;
}
