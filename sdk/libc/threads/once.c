/* One-time initialisation. The control is a long starting at 0; the
 * library is built for the 386, which has no compare-and-swap
 * instruction, so kernel32's interlocked exchange stands in. Threads that
 * arrive while the routine runs wait for it to finish. */
#include <pthread.h>
#include "threads_win32.h"

#define ONCE_RUNNING 1
#define ONCE_DONE    2

int pthread_once(pthread_once_t *control, void (*routine)(void)) {
    volatile long *c = control;
    if (__brt_read_word(c) == ONCE_DONE) return 0;
    if (InterlockedCompareExchange(c, ONCE_RUNNING, 0) == 0) {
        routine();
        InterlockedCompareExchange(c, ONCE_DONE, ONCE_RUNNING);
        return 0;
    }
    while (__brt_read_word(c) != ONCE_DONE) Sleep(0);
    return 0;
}
