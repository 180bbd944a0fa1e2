/* Read-write locks over Win32 slim reader-writer locks. A lock is one
 * word: the static initialiser -1 until first use, then the address of a
 * record with the SRW lock and the id of the thread that holds it for
 * writing (so an unlock knows which kind of release to make). */
#include <errno.h>
#include <pthread.h>
#include <stdlib.h>
#include "threads_win32.h"

typedef struct {
    sdk_srw_lock lock;
    volatile unsigned long writer;   /* 0 when no thread writes */
} rwlock_record;

static rwlock_record *record_of(pthread_rwlock_t *l) {
    void *w = (void *)__brt_read_word((volatile long *)l);
    if (w != PTHREAD_RWLOCK_INITIALIZER && w) return w;
    rwlock_record *r = malloc(sizeof *r);
    if (!r) return NULL;
    InitializeSRWLock(&r->lock);
    r->writer = 0;
    long was = InterlockedCompareExchange((volatile long *)l, (long)r, (long)w);
    if (was == (long)w) return r;
    free(r);
    return (rwlock_record *)was;
}

int pthread_rwlock_init(pthread_rwlock_t *l, const pthread_rwlockattr_t *a) {
    (void)a;
    *l = PTHREAD_RWLOCK_INITIALIZER;
    return record_of(l) ? 0 : ENOMEM;
}

int pthread_rwlock_destroy(pthread_rwlock_t *l) {
    void *w = *l;
    if (w && w != PTHREAD_RWLOCK_INITIALIZER) free(w);
    *l = PTHREAD_RWLOCK_INITIALIZER;
    return 0;
}

int pthread_rwlock_rdlock(pthread_rwlock_t *l) {
    rwlock_record *r = record_of(l);
    if (!r) return ENOMEM;
    if (r->writer == GetCurrentThreadId()) return EDEADLK;
    AcquireSRWLockShared(&r->lock);
    return 0;
}

int pthread_rwlock_tryrdlock(pthread_rwlock_t *l) {
    rwlock_record *r = record_of(l);
    if (!r) return ENOMEM;
    return TryAcquireSRWLockShared(&r->lock) ? 0 : EBUSY;
}

int pthread_rwlock_wrlock(pthread_rwlock_t *l) {
    rwlock_record *r = record_of(l);
    if (!r) return ENOMEM;
    if (r->writer == GetCurrentThreadId()) return EDEADLK;
    AcquireSRWLockExclusive(&r->lock);
    r->writer = GetCurrentThreadId();
    return 0;
}

int pthread_rwlock_trywrlock(pthread_rwlock_t *l) {
    rwlock_record *r = record_of(l);
    if (!r) return ENOMEM;
    if (!TryAcquireSRWLockExclusive(&r->lock)) return EBUSY;
    r->writer = GetCurrentThreadId();
    return 0;
}

int pthread_rwlock_unlock(pthread_rwlock_t *l) {
    void *w = (void *)__brt_read_word((volatile long *)l);
    if (!w || w == PTHREAD_RWLOCK_INITIALIZER) return EPERM;
    rwlock_record *r = w;
    if (r->writer == GetCurrentThreadId()) {
        r->writer = 0;
        ReleaseSRWLockExclusive(&r->lock);
    } else {
        ReleaseSRWLockShared(&r->lock);
    }
    return 0;
}

/* SRW locks have no timed wait: try, then sleep a millisecond, until the
 * absolute CLOCK_REALTIME deadline passes. */
static int lock_by(pthread_rwlock_t *l, const struct timespec *deadline,
                   int (*try_lock)(pthread_rwlock_t *)) {
    if (!deadline || deadline->tv_nsec < 0 || deadline->tv_nsec >= 1000000000L) return EINVAL;
    rwlock_record *r = record_of(l);
    if (!r) return ENOMEM;
    if (r->writer == GetCurrentThreadId()) return EDEADLK;
    for (;;) {
        int e = try_lock(l);
        if (e != EBUSY) return e;
        if (__brt_ms_until(deadline) == 0) return ETIMEDOUT;
        Sleep(1);
    }
}

int pthread_rwlock_timedrdlock(pthread_rwlock_t *l, const struct timespec *deadline) {
    return lock_by(l, deadline, pthread_rwlock_tryrdlock);
}

int pthread_rwlock_timedwrlock(pthread_rwlock_t *l, const struct timespec *deadline) {
    return lock_by(l, deadline, pthread_rwlock_trywrlock);
}
