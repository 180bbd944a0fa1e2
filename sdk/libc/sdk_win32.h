/* The few Win32 functions that the SDK's static library calls, declared
 * from the documented API (programs may include <windows.h>, the library
 * does not). */
#ifndef SDK_WIN32_H
#define SDK_WIN32_H

/* Declares by hand the kernel32 calls and records that the library's start-up and threading code
   uses. Each function is stdcall and dllimport, so that calls clean the stack as the system's DLL
   does and go through the import table. The records must keep the 32-bit field order and sizes,
   since the system itself writes them. */
#define SDK_WINAPI __attribute__((stdcall))
#define SDK_PAGE_EXECUTE_READWRITE 0x40

__declspec(dllimport) int SDK_WINAPI VirtualProtect(void *address, unsigned long size,
                                                    unsigned long protect, unsigned long *old_protect);

/* The critical section record, 24 bytes, opaque here. */
typedef struct {
    void *debug_info;
    long lock_count;
    /* Above zero while held, counting the owner's nested entries; the condition wait checks it
       before it sleeps. */
    long recursion_count;
    /* Holds a thread id rather than an address, hence the cast where it is compared with
       GetCurrentThreadId. */
    void *owning_thread;
    void *lock_semaphore;
    unsigned long spin_count;
} sdk_critical_section;

__declspec(dllimport) void SDK_WINAPI InitializeCriticalSection(sdk_critical_section *cs);
__declspec(dllimport) void SDK_WINAPI DeleteCriticalSection(sdk_critical_section *cs);
__declspec(dllimport) void SDK_WINAPI EnterCriticalSection(sdk_critical_section *cs);
__declspec(dllimport) int SDK_WINAPI TryEnterCriticalSection(sdk_critical_section *cs);
__declspec(dllimport) void SDK_WINAPI LeaveCriticalSection(sdk_critical_section *cs);
/* Returns the value found beforehand, so the store took place only if that equals expected. */
__declspec(dllimport) long SDK_WINAPI InterlockedCompareExchange(long volatile *target, long value,
                                                                 long expected);
__declspec(dllimport) unsigned long SDK_WINAPI TlsAlloc(void);
__declspec(dllimport) void *SDK_WINAPI TlsGetValue(unsigned long index);
__declspec(dllimport) int SDK_WINAPI TlsSetValue(unsigned long index, void *value);
__declspec(dllimport) unsigned long SDK_WINAPI GetLastError(void);
__declspec(dllimport) void SDK_WINAPI SetLastError(unsigned long code);
__declspec(dllimport) void SDK_WINAPI Sleep(unsigned long milliseconds);

/* GetFileAttributesEx's standard record (level 0). */
typedef struct {
    unsigned long attributes;
    /* Three FILETIMEs (creation, last access, last write), each low word first. */
    unsigned long times[6];
    unsigned long size_high;
    unsigned long size_low;
} sdk_file_attribute_data;

__declspec(dllimport) int SDK_WINAPI GetFileAttributesExA(const char *name, int level,
                                                          sdk_file_attribute_data *data);

#endif
