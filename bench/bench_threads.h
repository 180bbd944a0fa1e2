/* Starting and joining threads in the three builds of a benchmark. */
#ifndef BENCH_THREADS_H
#define BENCH_THREADS_H

/* Each thread gets a pointer to its own function-and-argument record, and an adapter with the
   signature the platform demands unpacks it and makes the call. The Windows and POSIX halves offer
   the same bench_parallel, so a benchmark needs no conditional code. The caller blocks until the
   last thread has ended. */
typedef void (*bench_thread_fn)(void *arg);

#ifdef _WIN32
__declspec(dllimport) void *__stdcall CreateThread(void *, unsigned long, unsigned long(__stdcall *)(void *),
                                                   void *, unsigned long, unsigned long *);
__declspec(dllimport) unsigned long __stdcall WaitForSingleObject(void *, unsigned long);
__declspec(dllimport) int __stdcall CloseHandle(void *);
struct bench_thread_start { bench_thread_fn fn; void *arg; };
static unsigned long __stdcall bench_thread_main(void *p) {
    struct bench_thread_start *s = (struct bench_thread_start *)p;
    s->fn(s->arg);
    return 0;
}
/* Runs fn(args[i]) on n threads at once and waits for all. */
static void bench_parallel(int n, bench_thread_fn fn, void **args) {
    /* These records live on this stack frame and the threads read them through pointers, so the
       function must not return before the waits below. n may be at most 64. */
    struct bench_thread_start starts[64];
    void *handles[64];
    for (int i = 0; i < n; ++i) {
        starts[i].fn = fn;
        starts[i].arg = args[i];
        handles[i] = CreateThread(0, 0, bench_thread_main, &starts[i], 0, 0);
    }
    for (int i = 0; i < n; ++i) {
        /* 0xFFFFFFFF waits without a time limit. */
        WaitForSingleObject(handles[i], 0xFFFFFFFF);
        CloseHandle(handles[i]);
    }
}
#else
#include <pthread.h>
struct bench_thread_start { bench_thread_fn fn; void *arg; };
static void *bench_thread_main(void *p) {
    struct bench_thread_start *s = (struct bench_thread_start *)p;
    s->fn(s->arg);
    return 0;
}
static void bench_parallel(int n, bench_thread_fn fn, void **args) {
    /* One record per thread: a single shared one would be overwritten by the next pass before a
       thread had read it. */
    struct bench_thread_start starts[64];
    pthread_t threads[64];
    for (int i = 0; i < n; ++i) {
        starts[i].fn = fn;
        starts[i].arg = args[i];
        pthread_create(&threads[i], 0, bench_thread_main, &starts[i]);
    }
    for (int i = 0; i < n; ++i) pthread_join(threads[i], 0);
}
#endif

#endif
