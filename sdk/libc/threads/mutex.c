/* Mutexes over Win32 critical sections. A mutex is one word: one of the
 * static initialisers (-1 normal, -2 error-checking, -3 recursive: the
 * values the C++ library was compiled with) until first use, then the
 * address of a record holding the critical section and the kind. A
 * critical section is recursive; for the other kinds the owner is
 * checked, so relocking gives EDEADLK (error-checking) or EBUSY from
 * trylock, and an unlock by a thread that does not own the mutex gives
 * EPERM whatever the kind. */
#include <errno.h>
#include <pthread.h>
#include <stdlib.h>
#include "threads_win32.h"

typedef struct {
    sdk_critical_section section;   /* first: the record is its section */
    int kind;
} mutex_record;

static int is_static_initializer(void *w) {
    return (size_t)w >= (size_t)-3;
}

static int kind_of_initializer(void *w) {
    if (w == PTHREAD_ERRORCHECK_MUTEX_INITIALIZER) return PTHREAD_MUTEX_ERRORCHECK;
    if (w == PTHREAD_RECURSIVE_MUTEX_INITIALIZER) return PTHREAD_MUTEX_RECURSIVE;
    return PTHREAD_MUTEX_NORMAL;
}

/* The record of *m, made on first use while *m holds a static
 * initialiser (two threads may race: the loser frees its own). */
static mutex_record *record_of(void **m) {
    void *w = (void *)__brt_read_word((volatile long *)m);
    if (w && !is_static_initializer(w)) return w;
    mutex_record *r = malloc(sizeof *r);
    if (!r) return NULL;
    InitializeCriticalSection(&r->section);
    r->kind = kind_of_initializer(w);
    long was = InterlockedCompareExchange((volatile long *)m, (long)r, (long)w);
    if (was == (long)w) return r;
    DeleteCriticalSection(&r->section);
    free(r);
    return (mutex_record *)was;
}

sdk_critical_section *__brt_mutex_section(void **m) {
    mutex_record *r = record_of(m);
    return r ? &r->section : NULL;
}

static int owned_by_caller(const mutex_record *r) {
    return r->section.recursion_count > 0 &&
           (unsigned long)r->section.owning_thread == GetCurrentThreadId();
}

int pthread_mutexattr_init(pthread_mutexattr_t *a) {
    a->__kind = PTHREAD_MUTEX_DEFAULT;
    return 0;
}

int pthread_mutexattr_destroy(pthread_mutexattr_t *a) {
    (void)a;
    return 0;
}

int pthread_mutexattr_settype(pthread_mutexattr_t *a, int kind) {
    if (kind != PTHREAD_MUTEX_NORMAL && kind != PTHREAD_MUTEX_ERRORCHECK &&
        kind != PTHREAD_MUTEX_RECURSIVE)
        return EINVAL;
    a->__kind = kind;
    return 0;
}

int pthread_mutexattr_gettype(const pthread_mutexattr_t *a, int *kind) {
    *kind = a->__kind;
    return 0;
}

int pthread_mutex_init(pthread_mutex_t *m, const pthread_mutexattr_t *a) {
    int kind = a ? a->__kind : PTHREAD_MUTEX_DEFAULT;
    *m = kind == PTHREAD_MUTEX_RECURSIVE    ? PTHREAD_RECURSIVE_MUTEX_INITIALIZER
         : kind == PTHREAD_MUTEX_ERRORCHECK ? PTHREAD_ERRORCHECK_MUTEX_INITIALIZER
                                            : PTHREAD_MUTEX_INITIALIZER;
    return record_of(m) ? 0 : ENOMEM;
}

int pthread_mutex_lock(pthread_mutex_t *m) {
    mutex_record *r = record_of(m);
    if (!r) return ENOMEM;
    if (r->kind == PTHREAD_MUTEX_ERRORCHECK && owned_by_caller(r)) return EDEADLK;
    EnterCriticalSection(&r->section);
    return 0;
}

int pthread_mutex_trylock(pthread_mutex_t *m) {
    mutex_record *r = record_of(m);
    if (!r) return ENOMEM;
    if (r->kind != PTHREAD_MUTEX_RECURSIVE && owned_by_caller(r)) return EBUSY;
    return TryEnterCriticalSection(&r->section) ? 0 : EBUSY;
}

/* Critical sections have no timed wait: try, then sleep a millisecond,
 * until the absolute CLOCK_REALTIME deadline passes. */
int pthread_mutex_timedlock(pthread_mutex_t *m, const struct timespec *deadline) {
    if (!deadline || deadline->tv_nsec < 0 || deadline->tv_nsec >= 1000000000L) return EINVAL;
    for (;;) {
        int e = pthread_mutex_trylock(m);
        if (e != EBUSY) return e;
        mutex_record *r = record_of(m);
        if (r->kind == PTHREAD_MUTEX_ERRORCHECK && owned_by_caller(r)) return EDEADLK;
        if (__brt_ms_until(deadline) == 0) return ETIMEDOUT;
        Sleep(1);
    }
}

int pthread_mutex_unlock(pthread_mutex_t *m) {
    void *w = (void *)__brt_read_word((volatile long *)m);
    if (!w || is_static_initializer(w)) return EPERM;   /* never locked */
    mutex_record *r = w;
    if (!owned_by_caller(r)) return EPERM;
    LeaveCriticalSection(&r->section);
    return 0;
}

int pthread_mutex_destroy(pthread_mutex_t *m) {
    void *w = *m;
    if (w && !is_static_initializer(w)) {
        mutex_record *r = w;
        if (r->section.recursion_count > 0) return EBUSY;
        int kind = r->kind;
        DeleteCriticalSection(&r->section);
        free(r);
        *m = kind == PTHREAD_MUTEX_RECURSIVE    ? PTHREAD_RECURSIVE_MUTEX_INITIALIZER
             : kind == PTHREAD_MUTEX_ERRORCHECK ? PTHREAD_ERRORCHECK_MUTEX_INITIALIZER
                                                : PTHREAD_MUTEX_INITIALIZER;
    }
    return 0;
}
