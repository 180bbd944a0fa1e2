/* The clocks with nanosecond fields, sleeping, and yielding. The real-time
 * clock is the system time (100 ns units since 1601); the monotonic one
 * the performance counter. */
#include <errno.h>
#include <sched.h>
#include <time.h>
#include "threads_win32.h"

/* Turns the system time and the performance counter into timespec values, and timespec values into
   the milliseconds that Win32 waits take. Deadlines are compared with the real-time clock, so
   setting that clock changes how long a wait computed afterwards lasts. Part milliseconds are
   rounded up. */
#define FILETIME_1970 116444736000000000ULL   /* 1970-01-01 in 100 ns units */

static void realtime_now(struct timespec *ts) {
    unsigned long long t;
    GetSystemTimeAsFileTime(&t);
    t -= FILETIME_1970;
    ts->tv_sec = (time_t)(t / 10000000u);
    ts->tv_nsec = (long)(t % 10000000u) * 100;
}

int clock_gettime(clockid_t clock, struct timespec *ts) {
    if (!ts) {
        errno = EINVAL;
        return -1;
    }
    if (clock == CLOCK_REALTIME) {
        realtime_now(ts);
        return 0;
    }
    if (clock == CLOCK_MONOTONIC) {
        long long count, frequency;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&count);
        ts->tv_sec = (time_t)(count / frequency);
        /* Scaling only the remainder keeps the product within 64 bits: at 10 MHz it stays below
           10^16. */
        ts->tv_nsec = (long)((count % frequency) * 1000000000LL / frequency);
        return 0;
    }
    errno = EINVAL;
    return -1;
}

int clock_getres(clockid_t clock, struct timespec *ts) {
    if (clock != CLOCK_REALTIME && clock != CLOCK_MONOTONIC) {
        errno = EINVAL;
        return -1;
    }
    if (ts) {
        long long frequency = 10000000;
        if (clock == CLOCK_MONOTONIC) QueryPerformanceFrequency(&frequency);
        ts->tv_sec = 0;
        /* 10 MHz gives 100 ns; above 1 GHz the division would give 0, so 1 is reported. */
        ts->tv_nsec = frequency >= 1000000000LL ? 1 : (long)(1000000000LL / frequency);
    }
    return 0;
}

int timespec_get(struct timespec *ts, int base) {
    if (base != TIME_UTC || !ts) return 0;
    realtime_now(ts);
    return base;
}

unsigned long __brt_ms_until(const struct timespec *deadline) {
    struct timespec now;
    realtime_now(&now);
    long long ns = ((long long)deadline->tv_sec - now.tv_sec) * 1000000000LL +
                   (deadline->tv_nsec - now.tv_nsec);
    if (ns <= 0) return 0;
    long long ms = (ns + 999999) / 1000000;
    /* SDK_INFINITE would mean a wait without end, so long waits stop one short of it. */
    return ms >= (long long)SDK_INFINITE ? SDK_INFINITE - 1 : (unsigned long)ms;
}

int nanosleep(const struct timespec *request, struct timespec *remaining) {
    if (!request || request->tv_sec < 0 || request->tv_nsec < 0 ||
        request->tv_nsec >= 1000000000L) {
        errno = EINVAL;
        return -1;
    }
    /* 1 s and 1 ns become 1000 + 1 = 1001 ms; a zero request skips the loop. */
    unsigned long long ms = (unsigned long long)request->tv_sec * 1000u +
                            ((unsigned long)request->tv_nsec + 999999u) / 1000000u;
    while (ms > 0) {
        /* Sleep takes 32 bits and treats 0xFFFFFFFF as forever, so long sleeps go in steps. */
        unsigned long step = ms > 0x7FFFFFFFull ? 0x7FFFFFFFul : (unsigned long)ms;
        Sleep(step);
        ms -= step;
    }
    /* The loop always runs to its end, so no time is left to report. */
    if (remaining) remaining->tv_sec = 0, remaining->tv_nsec = 0;
    return 0;
}

int sched_yield(void) {
    /* A zero result only means that no other thread was ready, so it is ignored. */
    SwitchToThread();
    return 0;
}
