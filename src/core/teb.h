// Direct reads of the running thread's information block (FS segment).
// These are the fields every Win32 implementation keeps at fixed offsets on
// x86; reading them avoids a call into kernel32 on the hottest paths.
#pragma once
#include "win32/win32.h"

namespace brt::teb {

inline DWORD thread_id() {
    DWORD id;
    __asm__("movl %%fs:0x24, %0" : "=r"(id));
    return id;
}

// The committed bottom of the thread's stack (StackLimit).
inline DWORD stack_limit() {
    DWORD v;
    __asm__ volatile("movl %%fs:0x08, %0" : "=r"(v));
    return v;
}

// Thread-local storage values 0 to 63 live in the block itself.
inline void *tls_value(DWORD index) {
    if (index < 64) {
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
