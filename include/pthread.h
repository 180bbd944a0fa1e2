/* POSIX threads: threads, mutexes, condition variables, read-write locks,
 * one-time initialisation and thread-specific data, implemented by the
 * SDK's static library over Win32 and the library's own thread creation.
 * The records are one machine word each (the attribute record four), with
 * the static initialisers below: the C++ library linked by brimc++ was
 * compiled with exactly these sizes and values, and its objects (a
 * std::mutex, a std::condition_variable) cross into these functions.
 * The functions return 0 or an error number of <errno.h>; they do not set
 * errno. */
#ifndef _PTHREAD_H_INCLUDED
#define _PTHREAD_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>
#include <time.h>
#include <sched.h>

/* A thread's identity: the Win32 thread id, unique among the threads
 * that run or have ended but are not yet joined. */
typedef unsigned long pthread_t;
typedef unsigned pthread_key_t;
typedef long pthread_once_t;
/* The lock records hold a static initialiser until first use, then the
 * address of the record made for them. */
typedef void *pthread_mutex_t;
typedef void *pthread_cond_t;
typedef void *pthread_rwlock_t;

typedef struct {
    unsigned __stack_size;   /* 0: the library's default */
    int __detach_state;
    int __reserved[2];
} pthread_attr_t;
typedef struct { int __kind; } pthread_mutexattr_t;
typedef struct { int __unused; } pthread_condattr_t;
typedef struct { int __unused; } pthread_rwlockattr_t;

#define PTHREAD_ONCE_INIT 0
#define PTHREAD_MUTEX_INITIALIZER ((pthread_mutex_t)(__SIZE_TYPE__)-1)
#define PTHREAD_ERRORCHECK_MUTEX_INITIALIZER ((pthread_mutex_t)(__SIZE_TYPE__)-2)
#define PTHREAD_RECURSIVE_MUTEX_INITIALIZER ((pthread_mutex_t)(__SIZE_TYPE__)-3)
#define PTHREAD_COND_INITIALIZER ((pthread_cond_t)(__SIZE_TYPE__)-1)
#define PTHREAD_RWLOCK_INITIALIZER ((pthread_rwlock_t)(__SIZE_TYPE__)-1)

#define PTHREAD_MUTEX_NORMAL     0
#define PTHREAD_MUTEX_ERRORCHECK 1
#define PTHREAD_MUTEX_RECURSIVE  2
#define PTHREAD_MUTEX_DEFAULT    PTHREAD_MUTEX_NORMAL
#define PTHREAD_CREATE_JOINABLE  0
#define PTHREAD_CREATE_DETACHED  4
#define PTHREAD_PROCESS_PRIVATE  0
#define PTHREAD_KEYS_MAX         1088
#define PTHREAD_DESTRUCTOR_ITERATIONS 4

_BRT_BEGIN
_BRT_SDK(int, pthread_create, (pthread_t *, const pthread_attr_t *, void *(*)(void *), void *));
_BRT_SDK(int, pthread_join, (pthread_t, void **));
_BRT_SDK(int, pthread_detach, (pthread_t));
_BRT_SDK(pthread_t, pthread_self, (void));
_BRT_SDK(int, pthread_equal, (pthread_t, pthread_t));
_BRT_SDK(void, pthread_exit, (void *)) __attribute__((__noreturn__));
/* Cancellation is not supported: pthread_cancel returns ENOSYS. */
_BRT_SDK(int, pthread_cancel, (pthread_t));
_BRT_SDK(int, pthread_num_processors_np, (void));
/* There is no fork: the handlers are accepted and never called. */
_BRT_SDK(int, pthread_atfork, (void (*)(void), void (*)(void), void (*)(void)));

_BRT_SDK(int, pthread_attr_init, (pthread_attr_t *));
_BRT_SDK(int, pthread_attr_destroy, (pthread_attr_t *));
_BRT_SDK(int, pthread_attr_setdetachstate, (pthread_attr_t *, int));
_BRT_SDK(int, pthread_attr_getdetachstate, (const pthread_attr_t *, int *));
_BRT_SDK(int, pthread_attr_setstacksize, (pthread_attr_t *, size_t));
_BRT_SDK(int, pthread_attr_getstacksize, (const pthread_attr_t *, size_t *));

_BRT_SDK(int, pthread_once, (pthread_once_t *, void (*)(void)));

_BRT_SDK(int, pthread_mutexattr_init, (pthread_mutexattr_t *));
_BRT_SDK(int, pthread_mutexattr_destroy, (pthread_mutexattr_t *));
_BRT_SDK(int, pthread_mutexattr_settype, (pthread_mutexattr_t *, int));
_BRT_SDK(int, pthread_mutexattr_gettype, (const pthread_mutexattr_t *, int *));
_BRT_SDK(int, pthread_mutex_init, (pthread_mutex_t *, const pthread_mutexattr_t *));
_BRT_SDK(int, pthread_mutex_destroy, (pthread_mutex_t *));
_BRT_SDK(int, pthread_mutex_lock, (pthread_mutex_t *));
_BRT_SDK(int, pthread_mutex_trylock, (pthread_mutex_t *));
_BRT_SDK(int, pthread_mutex_timedlock, (pthread_mutex_t *, const struct timespec *));
_BRT_SDK(int, pthread_mutex_unlock, (pthread_mutex_t *));

_BRT_SDK(int, pthread_condattr_init, (pthread_condattr_t *));
_BRT_SDK(int, pthread_condattr_destroy, (pthread_condattr_t *));
_BRT_SDK(int, pthread_cond_init, (pthread_cond_t *, const pthread_condattr_t *));
_BRT_SDK(int, pthread_cond_destroy, (pthread_cond_t *));
_BRT_SDK(int, pthread_cond_wait, (pthread_cond_t *, pthread_mutex_t *));
_BRT_SDK(int, pthread_cond_timedwait, (pthread_cond_t *, pthread_mutex_t *, const struct timespec *));
_BRT_SDK(int, pthread_cond_signal, (pthread_cond_t *));
_BRT_SDK(int, pthread_cond_broadcast, (pthread_cond_t *));

_BRT_SDK(int, pthread_rwlock_init, (pthread_rwlock_t *, const pthread_rwlockattr_t *));
_BRT_SDK(int, pthread_rwlock_destroy, (pthread_rwlock_t *));
_BRT_SDK(int, pthread_rwlock_rdlock, (pthread_rwlock_t *));
_BRT_SDK(int, pthread_rwlock_tryrdlock, (pthread_rwlock_t *));
_BRT_SDK(int, pthread_rwlock_wrlock, (pthread_rwlock_t *));
_BRT_SDK(int, pthread_rwlock_trywrlock, (pthread_rwlock_t *));
_BRT_SDK(int, pthread_rwlock_timedrdlock, (pthread_rwlock_t *, const struct timespec *));
_BRT_SDK(int, pthread_rwlock_timedwrlock, (pthread_rwlock_t *, const struct timespec *));
_BRT_SDK(int, pthread_rwlock_unlock, (pthread_rwlock_t *));

_BRT_SDK(int, pthread_key_create, (pthread_key_t *, void (*)(void *)));
_BRT_SDK(int, pthread_key_delete, (pthread_key_t));
_BRT_SDK(void *, pthread_getspecific, (pthread_key_t));
_BRT_SDK(int, pthread_setspecific, (pthread_key_t, const void *));
_BRT_END

#include <_brt_end.h>
#endif
