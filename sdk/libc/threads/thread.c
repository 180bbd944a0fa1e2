/* Threads over the library's _beginthreadex, so that each has the
 * library's per-thread data. A thread is named by its Win32 id; a record
 * per thread made here (in one list under one lock) holds its handle and
 * result until it is joined, or until it ends once detached. Windows does
 * not reuse an id while a handle of the thread is open, so an id names
 * one thread until pthread_join or pthread_detach closes the handle. */
#include <errno.h>
#include <process.h>
#include <pthread.h>
#include <stdlib.h>
#include "threads_win32.h"

typedef struct thread_record {
    struct thread_record *next;
    pthread_t id;
    void *handle;
    void *(*start)(void *);
    void *arg;
    void *result;
    int detached, finished, joining;
} thread_record;

static sdk_srw_lock list_lock;   /* zero: an unlocked SRW lock */
static thread_record *threads;

/* The record of thread id; the caller holds list_lock. */
static thread_record *find(pthread_t id) {
    for (thread_record *r = threads; r; r = r->next)
        if (r->id == id) return r;
    return NULL;
}

static void unlink_record(thread_record *t) {
    for (thread_record **p = &threads; *p; p = &(*p)->next)
        if (*p == t) {
            *p = t->next;
            return;
        }
}

/* The end of a thread made here: thread-specific destructors, then its
 * result for pthread_join, or its record goes if nobody will join it. */
static void finish(thread_record *t, void *result) {
    __brt_run_key_destructors();
    AcquireSRWLockExclusive(&list_lock);
    t->result = result;
    t->finished = 1;
    int gone = t->detached;
    if (gone) unlink_record(t);
    ReleaseSRWLockExclusive(&list_lock);
    if (gone) free(t);
}

static unsigned SDK_WINAPI thread_start(void *p) {
    thread_record *t = p;
    finish(t, t->start(t->arg));
    return 0;
}

int pthread_attr_init(pthread_attr_t *a) {
    a->__stack_size = 0;
    a->__detach_state = PTHREAD_CREATE_JOINABLE;
    a->__reserved[0] = a->__reserved[1] = 0;
    return 0;
}

int pthread_attr_destroy(pthread_attr_t *a) {
    (void)a;
    return 0;
}

int pthread_attr_setdetachstate(pthread_attr_t *a, int state) {
    if (state != PTHREAD_CREATE_JOINABLE && state != PTHREAD_CREATE_DETACHED) return EINVAL;
    a->__detach_state = state;
    return 0;
}

int pthread_attr_getdetachstate(const pthread_attr_t *a, int *state) {
    *state = a->__detach_state;
    return 0;
}

int pthread_attr_setstacksize(pthread_attr_t *a, size_t size) {
    if (size < 16384) return EINVAL;
    a->__stack_size = (unsigned)size;
    return 0;
}

int pthread_attr_getstacksize(const pthread_attr_t *a, size_t *size) {
    *size = a->__stack_size;
    return 0;
}

int pthread_create(pthread_t *id, const pthread_attr_t *a, void *(*start)(void *), void *arg) {
    thread_record *t = calloc(1, sizeof *t);
    if (!t) return EAGAIN;
    t->start = start;
    t->arg = arg;
    t->detached = a && a->__detach_state == PTHREAD_CREATE_DETACHED;
    unsigned tid = 0;
    /* Made suspended, so that the record is complete and listed before
     * the thread can look itself up. */
    unsigned long h = _beginthreadex(0, a ? a->__stack_size : 0, thread_start, t,
                                     SDK_CREATE_SUSPENDED, &tid);
    if (!h) {
        free(t);
        return EAGAIN;
    }
    t->id = tid;
    t->handle = (void *)h;
    AcquireSRWLockExclusive(&list_lock);
    t->next = threads;
    threads = t;
    ReleaseSRWLockExclusive(&list_lock);
    *id = tid;
    if (t->detached) {
        /* Nobody joins it: the handle is not needed, the record goes
         * when the thread ends. */
        t->handle = 0;
        ResumeThread((void *)h);
        CloseHandle((void *)h);
    } else {
        ResumeThread((void *)h);
    }
    return 0;
}

int pthread_join(pthread_t id, void **result) {
    if (id == GetCurrentThreadId()) return EDEADLK;
    AcquireSRWLockExclusive(&list_lock);
    thread_record *t = find(id);
    int e = !t ? ESRCH : t->detached || t->joining ? EINVAL : 0;
    if (!e) t->joining = 1;
    ReleaseSRWLockExclusive(&list_lock);
    if (e) return e;
    WaitForSingleObject(t->handle, SDK_INFINITE);
    CloseHandle(t->handle);
    AcquireSRWLockExclusive(&list_lock);
    unlink_record(t);
    ReleaseSRWLockExclusive(&list_lock);
    if (result) *result = t->result;
    free(t);
    return 0;
}

int pthread_detach(pthread_t id) {
    AcquireSRWLockExclusive(&list_lock);
    thread_record *t = find(id);
    int e = !t ? ESRCH : t->detached || t->joining ? EINVAL : 0;
    void *handle = 0;
    int gone = 0;
    if (!e) {
        handle = t->handle;
        t->handle = 0;
        t->detached = 1;
        gone = t->finished;
        if (gone) unlink_record(t);
    }
    ReleaseSRWLockExclusive(&list_lock);
    if (handle) CloseHandle(handle);
    if (gone) free(t);
    return e;
}

pthread_t pthread_self(void) {
    return GetCurrentThreadId();
}

int pthread_equal(pthread_t a, pthread_t b) {
    return a == b;
}

void pthread_exit(void *result) {
    AcquireSRWLockExclusive(&list_lock);
    thread_record *t = find(GetCurrentThreadId());
    ReleaseSRWLockExclusive(&list_lock);
    if (t)
        finish(t, result);
    else
        __brt_run_key_destructors();   /* a thread not made here */
    _endthreadex(0);
}

int pthread_num_processors_np(void) {
    sdk_system_info info;
    GetSystemInfo(&info);
    return info.processor_count ? (int)info.processor_count : 1;
}

/* A thread cannot be cancelled: Win32 has no safe way to stop a thread
 * at a point of its own choosing. */
int pthread_cancel(pthread_t id) {
    (void)id;
    return ENOSYS;
}

/* Windows has no fork, so the handlers have nothing to run around. */
int pthread_atfork(void (*prepare)(void), void (*parent)(void), void (*child)(void)) {
    (void)prepare, (void)parent, (void)child;
    return 0;
}
