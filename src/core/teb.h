// Direct reads of the running thread's information block (FS segment).
// Windows NT keeps the thread id and the first 64 thread-local storage
// values at fixed offsets there; reading them avoids a call into kernel32
// on the hottest paths. Other platforms go through kernel32.
#pragma once
#include "win32/win32.h"

namespace brt::teb {

// Set at attach when the platform is Windows NT.
extern bool nt_layout;

inline DWORD thread_id() {
    if (!nt_layout) return GetCurrentThreadId();
    DWORD id;
    __asm__("movl %%fs:0x24, %0" : "=r"(id));
    return id;
}

// The committed bottom of the thread's stack (StackLimit of the common
// part of the block, the same on every platform).
inline DWORD stack_limit() {
    DWORD v;
    __asm__ volatile("movl %%fs:0x08, %0" : "=r"(v));
    return v;
}

// The value of a thread-local storage slot, leaving the thread's last
// error value as it was.
inline void *tls_value(DWORD index) {
    if (nt_layout && index < 64) {
        void *v;
        __asm__ volatile("movl %%fs:0xE10(,%1,4), %0" : "=r"(v) : "r"(index));
        return v;
    }
    DWORD saved = GetLastError();
    void *v = TlsGetValue(index);
    SetLastError(saved);
    return v;
}

}  // namespace brt::teb
