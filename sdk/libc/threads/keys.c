/* Thread-specific data over thread-local storage slots: a key is the
 * slot's index, and its destructor is kept in a table by index. When a
 * thread made by pthread_create ends (returning or through pthread_exit),
 * the destructors of its non-null values run, repeatedly while they store
 * new values, at most PTHREAD_DESTRUCTOR_ITERATIONS rounds. */
#include <errno.h>
#include <pthread.h>
#include "threads_win32.h"

typedef void (*destructor_fn)(void *);
static destructor_fn volatile destructors[PTHREAD_KEYS_MAX];
static volatile long key_in_use[PTHREAD_KEYS_MAX];

int pthread_key_create(pthread_key_t *key, void (*destructor)(void *)) {
    unsigned long slot = TlsAlloc();
    if (slot == SDK_TLS_OUT_OF_INDEXES) return EAGAIN;
    if (slot >= PTHREAD_KEYS_MAX) {
        TlsFree(slot);
        return EAGAIN;
    }
    destructors[slot] = destructor;
    key_in_use[slot] = 1;
    *key = (pthread_key_t)slot;
    return 0;
}

int pthread_key_delete(pthread_key_t key) {
    if (key >= PTHREAD_KEYS_MAX || !key_in_use[key]) return EINVAL;
    key_in_use[key] = 0;
    destructors[key] = 0;
    TlsFree(key);
    return 0;
}

void *pthread_getspecific(pthread_key_t key) {
    /* TlsGetValue clears the thread's last error; keep it as it was. */
    unsigned long code = GetLastError();
    void *value = TlsGetValue(key);
    SetLastError(code);
    return value;
}

int pthread_setspecific(pthread_key_t key, const void *value) {
    if (key >= PTHREAD_KEYS_MAX || !key_in_use[key]) return EINVAL;
    return TlsSetValue(key, (void *)value) ? 0 : EINVAL;
}

void __brt_run_key_destructors(void) {
    for (int round = 0; round < PTHREAD_DESTRUCTOR_ITERATIONS; round++) {
        int ran = 0;
        for (unsigned k = 0; k < PTHREAD_KEYS_MAX; k++) {
            destructor_fn d = destructors[k];
            if (!d || !key_in_use[k]) continue;
            void *value = TlsGetValue(k);
            if (!value) continue;
            TlsSetValue(k, 0);
            d(value);
            ran = 1;
        }
        if (!ran) return;
    }
}
