/* The few POSIX thread functions that the compiler's exception and C++
 * support code calls (one-time initialisation and mutexes), over Win32
 * critical sections. The records follow the cross toolchain's thread
 * headers, against which that code was compiled: a once-control is a long
 * starting at 0, a mutex one pointer-sized word whose static initialisers
 * are the values -1 (normal), -2 (error-checking) and -3 (recursive).
 * Critical sections are recursive, so every mutex here is. The library
 * is built for the 386, which has no compare-and-swap instruction:
 * kernel32's interlocked exchange stands in. */
#include <stdlib.h>
#include "sdk_win32.h"

typedef long once_control;
typedef void *mutex_word;

#define ONCE_RUNNING 1
#define ONCE_DONE    2
#define BUSY         16   /* EBUSY as the thread headers number it */
#define NO_MEMORY    12   /* ENOMEM likewise */

static long read_word(volatile long *p) {
    long v = *p;
    __asm__ __volatile__("" ::: "memory");
    return v;
}

int pthread_once(once_control *control, void (*routine)(void)) {
    volatile long *c = control;
    if (read_word(c) == ONCE_DONE) return 0;
    if (InterlockedCompareExchange(c, ONCE_RUNNING, 0) == 0) {
        routine();
        InterlockedCompareExchange(c, ONCE_DONE, ONCE_RUNNING);
        return 0;
    }
    while (read_word(c) != ONCE_DONE) Sleep(0);
    return 0;
}

static int is_static_initializer(mutex_word w) {
    return (size_t)w >= (size_t)-3;
}

/* The critical section of *m, made on first use when *m still holds a
 * static initialiser (two threads may race: the loser frees its own). */
static sdk_critical_section *section_of(mutex_word *m) {
    mutex_word w = (mutex_word)read_word((volatile long *)m);
    if (!is_static_initializer(w) && w) return w;
    sdk_critical_section *cs = malloc(sizeof *cs);
    if (!cs) return NULL;
    InitializeCriticalSection(cs);
    long was = InterlockedCompareExchange((volatile long *)m, (long)cs, (long)w);
    if (was == (long)w) return cs;
    DeleteCriticalSection(cs);
    free(cs);
    return (sdk_critical_section *)was;
}

int pthread_mutex_init(mutex_word *m, const void *attributes) {
    (void)attributes;
    *m = (mutex_word)(size_t)-1;
    return section_of(m) ? 0 : NO_MEMORY;
}

int pthread_mutex_lock(mutex_word *m) {
    sdk_critical_section *cs = section_of(m);
    if (!cs) return NO_MEMORY;
    EnterCriticalSection(cs);
    return 0;
}

int pthread_mutex_trylock(mutex_word *m) {
    sdk_critical_section *cs = section_of(m);
    if (!cs) return NO_MEMORY;
    return TryEnterCriticalSection(cs) ? 0 : BUSY;
}

int pthread_mutex_unlock(mutex_word *m) {
    mutex_word w = (mutex_word)read_word((volatile long *)m);
    if (!w || is_static_initializer(w)) return 1;   /* EPERM: never locked */
    LeaveCriticalSection(w);
    return 0;
}

int pthread_mutex_destroy(mutex_word *m) {
    mutex_word w = *m;
    if (w && !is_static_initializer(w)) {
        DeleteCriticalSection(w);
        free(w);
    }
    *m = (mutex_word)(size_t)-1;
    return 0;
}

/* Thread-specific values over a thread-local storage slot. The destructor
 * a key is made with is not called when a thread ends (what the support
 * code keeps there is a small per-thread record). */
#define TLS_OUT_OF_INDEXES 0xFFFFFFFFul
#define AGAIN 11              /* EAGAIN as the thread headers number it */

int pthread_key_create(unsigned *key, void (*destructor)(void *)) {
    (void)destructor;
    unsigned long slot = TlsAlloc();
    if (slot == TLS_OUT_OF_INDEXES) return AGAIN;
    *key = (unsigned)slot;
    return 0;
}

void *pthread_getspecific(unsigned key) {
    /* TlsGetValue clears the thread's last error; keep it as it was. */
    unsigned long code = GetLastError();
    void *value = TlsGetValue(key);
    SetLastError(code);
    return value;
}

int pthread_setspecific(unsigned key, const void *value) {
    return TlsSetValue(key, (void *)value) ? 0 : 22;   /* EINVAL */
}
