/* Thread-specific data over thread-local storage slots: a key is the
 * slot's index. When a thread made by pthread_create ends (returning or
 * through pthread_exit), the destructors of its non-null values run,
 * repeatedly while they store new values, at most
 * PTHREAD_DESTRUCTOR_ITERATIONS rounds; newest key first, because a key
 * made later may hold values that live in storage of an older key's
 * (the C++ library's thread_local destructors are kept under a key made
 * after the one of the emulated thread-local storage they destroy). */
#include <errno.h>
#include <pthread.h>
#include "threads_win32.h"

typedef struct {
    unsigned slot;
    void (*destructor)(void *);
} key_entry;

static sdk_srw_lock keys_lock;   /* zero: an unlocked SRW lock */
static key_entry keys[PTHREAD_KEYS_MAX];   /* oldest first */
static unsigned key_count;
static volatile long key_in_use[PTHREAD_KEYS_MAX];

int pthread_key_create(pthread_key_t *key, void (*destructor)(void *)) {
    unsigned long slot = TlsAlloc();
    if (slot == SDK_TLS_OUT_OF_INDEXES) return EAGAIN;
    if (slot >= PTHREAD_KEYS_MAX) {
        TlsFree(slot);
        return EAGAIN;
    }
    AcquireSRWLockExclusive(&keys_lock);
    keys[key_count].slot = (unsigned)slot;
    keys[key_count].destructor = destructor;
    key_count++;
    key_in_use[slot] = 1;
    ReleaseSRWLockExclusive(&keys_lock);
    *key = (pthread_key_t)slot;
    return 0;
}

int pthread_key_delete(pthread_key_t key) {
    if (key >= PTHREAD_KEYS_MAX) return EINVAL;
    AcquireSRWLockExclusive(&keys_lock);
    int found = key_in_use[key] != 0;
    if (found) {
        unsigned i = 0;
        while (keys[i].slot != key) i++;
        for (; i + 1 < key_count; i++) keys[i] = keys[i + 1];
        key_count--;
        key_in_use[key] = 0;
        TlsFree(key);
    }
    ReleaseSRWLockExclusive(&keys_lock);
    return found ? 0 : EINVAL;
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

/* The next key with a destructor and a value in this thread, at most as
 * new as position *below (exclusive); keys may be made or deleted while
 * destructors run, so the table is read under the lock each time. */
static int next_value(unsigned *below, void (**destructor)(void *), void **value) {
    int found = 0;
    AcquireSRWLockShared(&keys_lock);
    if (*below > key_count) *below = key_count;
    while (!found && *below > 0) {
        key_entry e = keys[--*below];
        if (!e.destructor) continue;
        void *v = TlsGetValue(e.slot);
        if (!v) continue;
        TlsSetValue(e.slot, 0);
        *destructor = e.destructor;
        *value = v;
        found = 1;
    }
    ReleaseSRWLockShared(&keys_lock);
    return found;
}

void __brt_run_key_destructors(void) {
    for (int round = 0; round < PTHREAD_DESTRUCTOR_ITERATIONS; round++) {
        int ran = 0;
        unsigned below = PTHREAD_KEYS_MAX;
        void (*destructor)(void *);
        void *value;
        while (next_value(&below, &destructor, &value)) {
            destructor(value);
            ran = 1;
        }
        if (!ran) return;
    }
}
