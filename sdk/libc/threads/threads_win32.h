/* The Win32 functions and records that the POSIX threads layer of the
 * SDK's static library uses, declared from the documented API, and the
 * few internal helpers its files share. */
#ifndef SDK_THREADS_WIN32_H
#define SDK_THREADS_WIN32_H
#include "sdk_win32.h"

/* One word each, all zero when unused/unlocked. */
typedef struct { void *word; } sdk_condition_variable;
typedef struct { void *word; } sdk_srw_lock;

typedef struct {
    unsigned short architecture;
    unsigned short reserved;
    unsigned long page_size;
    void *minimum_address;
    void *maximum_address;
    unsigned long active_processor_mask;
    unsigned long processor_count;
    unsigned long processor_type;
    unsigned long allocation_granularity;
    unsigned short processor_level;
    unsigned short processor_revision;
} sdk_system_info;

#define SDK_INFINITE 0xFFFFFFFFul
#define SDK_ERROR_TIMEOUT 1460ul
#define SDK_CREATE_SUSPENDED 4u
#define SDK_TLS_OUT_OF_INDEXES 0xFFFFFFFFul

__declspec(dllimport) void SDK_WINAPI InitializeConditionVariable(sdk_condition_variable *cv);
__declspec(dllimport) int SDK_WINAPI SleepConditionVariableCS(sdk_condition_variable *cv,
                                                             sdk_critical_section *cs,
                                                             unsigned long milliseconds);
__declspec(dllimport) void SDK_WINAPI WakeConditionVariable(sdk_condition_variable *cv);
__declspec(dllimport) void SDK_WINAPI WakeAllConditionVariable(sdk_condition_variable *cv);
__declspec(dllimport) void SDK_WINAPI InitializeSRWLock(sdk_srw_lock *lock);
__declspec(dllimport) void SDK_WINAPI AcquireSRWLockExclusive(sdk_srw_lock *lock);
__declspec(dllimport) void SDK_WINAPI ReleaseSRWLockExclusive(sdk_srw_lock *lock);
__declspec(dllimport) void SDK_WINAPI AcquireSRWLockShared(sdk_srw_lock *lock);
__declspec(dllimport) void SDK_WINAPI ReleaseSRWLockShared(sdk_srw_lock *lock);
__declspec(dllimport) unsigned char SDK_WINAPI TryAcquireSRWLockExclusive(sdk_srw_lock *lock);
__declspec(dllimport) unsigned char SDK_WINAPI TryAcquireSRWLockShared(sdk_srw_lock *lock);
__declspec(dllimport) unsigned long SDK_WINAPI WaitForSingleObject(void *handle,
                                                                   unsigned long milliseconds);
__declspec(dllimport) int SDK_WINAPI CloseHandle(void *handle);
__declspec(dllimport) unsigned long SDK_WINAPI ResumeThread(void *thread);
__declspec(dllimport) unsigned long SDK_WINAPI GetCurrentThreadId(void);
__declspec(dllimport) int SDK_WINAPI SwitchToThread(void);
__declspec(dllimport) int SDK_WINAPI TlsFree(unsigned long index);
__declspec(dllimport) void SDK_WINAPI GetSystemInfo(sdk_system_info *info);
__declspec(dllimport) void SDK_WINAPI GetSystemTimeAsFileTime(unsigned long long *filetime);
__declspec(dllimport) int SDK_WINAPI QueryPerformanceCounter(long long *count);
__declspec(dllimport) int SDK_WINAPI QueryPerformanceFrequency(long long *frequency);

/* The lock behind a mutex word (made on first use); NULL when memory
 * runs out. */
sdk_critical_section *__brt_mutex_section(void **mutex);
/* Milliseconds from now to an absolute CLOCK_REALTIME time, 0 when it
 * has passed, never SDK_INFINITE. */
struct timespec;
unsigned long __brt_ms_until(const struct timespec *deadline);
/* Runs the destructors of the calling thread's thread-specific values. */
void __brt_run_key_destructors(void);
/* Reads a word other threads write, as it is now. */
static inline long __brt_read_word(volatile long *p) {
    long v = *p;
    __asm__ __volatile__("" ::: "memory");
    return v;
}
#endif
