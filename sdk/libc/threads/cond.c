/* Condition variables over Win32 condition variables, waiting on the
 * critical section of the mutex. A condition is one word: the static
 * initialiser -1 until first use, then the address of the Win32 record
 * made for it (a std::condition_variable of the C++ library starts with
 * the initialiser and is destroyed through pthread_cond_destroy). */
#include <errno.h>
#include <pthread.h>
#include <stdlib.h>
#include "threads_win32.h"

static sdk_condition_variable *variable_of(pthread_cond_t *c) {
    void *w = (void *)__brt_read_word((volatile long *)c);
    if (w != PTHREAD_COND_INITIALIZER && w) return w;
    sdk_condition_variable *v = malloc(sizeof *v);
    if (!v) return NULL;
    InitializeConditionVariable(v);
    long was = InterlockedCompareExchange((volatile long *)c, (long)v, (long)w);
    if (was == (long)w) return v;
    free(v);
    return (sdk_condition_variable *)was;
}

int pthread_condattr_init(pthread_condattr_t *a) {
    a->__unused = 0;
    return 0;
}

int pthread_condattr_destroy(pthread_condattr_t *a) {
    (void)a;
    return 0;
}

int pthread_cond_init(pthread_cond_t *c, const pthread_condattr_t *a) {
    (void)a;
    *c = PTHREAD_COND_INITIALIZER;
    return variable_of(c) ? 0 : ENOMEM;
}

int pthread_cond_destroy(pthread_cond_t *c) {
    void *w = *c;
    if (w && w != PTHREAD_COND_INITIALIZER) free(w);
    *c = PTHREAD_COND_INITIALIZER;
    return 0;
}

static int wait_ms(pthread_cond_t *c, pthread_mutex_t *m, unsigned long ms) {
    sdk_condition_variable *v = variable_of(c);
    sdk_critical_section *cs = __brt_mutex_section(m);
    if (!v || !cs) return ENOMEM;
    if (cs->recursion_count <= 0 || (unsigned long)cs->owning_thread != GetCurrentThreadId())
        return EPERM;   /* the caller must hold the mutex */
    if (SleepConditionVariableCS(v, cs, ms)) return 0;
    return GetLastError() == SDK_ERROR_TIMEOUT ? ETIMEDOUT : EINVAL;
}

int pthread_cond_wait(pthread_cond_t *c, pthread_mutex_t *m) {
    return wait_ms(c, m, SDK_INFINITE);
}

int pthread_cond_timedwait(pthread_cond_t *c, pthread_mutex_t *m, const struct timespec *deadline) {
    if (!deadline || deadline->tv_nsec < 0 || deadline->tv_nsec >= 1000000000L) return EINVAL;
    return wait_ms(c, m, __brt_ms_until(deadline));
}

int pthread_cond_signal(pthread_cond_t *c) {
    sdk_condition_variable *v = variable_of(c);
    if (!v) return ENOMEM;
    WakeConditionVariable(v);
    return 0;
}

int pthread_cond_broadcast(pthread_cond_t *c) {
    sdk_condition_variable *v = variable_of(c);
    if (!v) return ENOMEM;
    WakeAllConditionVariable(v);
    return 0;
}
