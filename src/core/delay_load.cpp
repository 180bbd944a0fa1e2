// Loading user32, gdi32, comdlg32 and advapi32 on first use.
//
// Most programs never show a window, and loading user32 alone costs a
// noticeable part of a small program's start. The library therefore links
// these DLLs through delay-load import libraries: each function's import
// slot first holds a stub that calls __delayLoadHelper2 with the DLL's
// delay-import record and the slot. The helper loads the DLL once, finds
// the function, writes its address into the slot (so later calls go
// straight to it) and returns it for the stub to jump to. Callers see an
// ordinary call. The import libraries are made at build time by
// tools/delay_import_lib.py; delay_records.S brackets their records.
#include "core/errors.h"
#include "win32/loader.h"

extern "C" char __ImageBase[];

namespace brt {
namespace {

// The library ends the process when a DLL or function it needs is missing;
// nothing sensible can happen instead. A fini routine that needs the same
// missing DLL on the way out comes back here and ends the process at once;
// any other thread that fails meanwhile waits for the end.
LONG volatile failing_thread;
char failure_text[320];

void append(unsigned &len, const char *s) {
    while (*s && len + 3 < sizeof failure_text) failure_text[len++] = *s++;
}

[[noreturn]] void cannot_resolve(const char *what, const char *function, const char *dll) {
    LONG self = static_cast<LONG>(GetCurrentThreadId());
    LONG earlier = InterlockedCompareExchange(&failing_thread, self, 0);
    if (earlier == self) ExitProcess(1);
    if (earlier) for (;;) Sleep(INFINITE);
    unsigned len = 0;
    append(len, what);
    if (function) {
        append(len, function);
        append(len, " in ");
    }
    append(len, dll);
    append(len, "\r\n");
    failure_text[len] = 0;
    fatal(failure_text);
    // A debugger took the message and let the program go on: it cannot.
    ExitProcess(1);
}

template <class T> T *at(const IMAGE_DELAYLOAD_DESCRIPTOR *d, DWORD address) {
    unsigned long base =
        (d->Attributes & DELAY_ATTRIBUTE_RVA) ? reinterpret_cast<unsigned long>(__ImageBase) : 0;
    return reinterpret_cast<T *>(base + address);
}

// The DLL's module handle, loaded on the first call into it. Two threads
// may load it at once: the loader counts both loads, and the one that
// loses the race to record its handle gives its load back.
HMODULE module_of(const IMAGE_DELAYLOAD_DESCRIPTOR *d, const char *dll) {
    LONG volatile *handle = at<LONG volatile>(d, d->ModuleHandleRVA);
    if (LONG known = *handle) return reinterpret_cast<HMODULE>(known);
    HMODULE loaded = LoadLibraryA(dll);
    if (!loaded) cannot_resolve("Unable to load ", nullptr, dll);
    LONG earlier = InterlockedCompareExchange(handle, reinterpret_cast<LONG>(loaded), 0);
    if (!earlier) return loaded;
    FreeLibrary(loaded);
    return reinterpret_cast<HMODULE>(earlier);
}

// "ordinal N" in buf.
const char *ordinal_name(char (&buf)[16], unsigned n) {
    char digits[6];
    unsigned count = 0;
    do digits[count++] = static_cast<char>('0' + n % 10);
    while (n /= 10);
    unsigned len = 0;
    for (const char *w = "ordinal "; *w; ++w) buf[len++] = *w;
    while (count) buf[len++] = digits[--count];
    buf[len] = 0;
    return buf;
}

}  // namespace
}  // namespace brt

using namespace brt;

// Called by the stubs of the delay-load import libraries, which keep the
// caller's ECX and EDX around the call and jump to the address returned.
extern "C" void *WINAPI __delayLoadHelper2(const IMAGE_DELAYLOAD_DESCRIPTOR *d, void **slot) {
    DWORD last_error = GetLastError();
    const char *dll = at<const char>(d, d->DllNameRVA);
    HMODULE module = module_of(d, dll);

    void **table = at<void *>(d, d->ImportAddressTableRVA);
    DWORD entry = at<DWORD>(d, d->ImportNameTableRVA)[slot - table];
    const char *name;
    char ordinal_text[16];
    if (entry & IMAGE_ORDINAL_FLAG32) {
        name = reinterpret_cast<const char *>(static_cast<unsigned long>(entry & 0xFFFF));
    } else {
        name = at<const char>(d, entry) + 2;  // past the hint word
    }
    void *function = GetProcAddress(module, name);
    if (!function) {
        if (entry & IMAGE_ORDINAL_FLAG32) name = ordinal_name(ordinal_text, entry & 0xFFFF);
        cannot_resolve("Unable to find ", name, dll);
    }
    // One aligned word: a thread calling through the slot meanwhile sees
    // either the stub or the function.
    *static_cast<void *volatile *>(slot) = function;
    SetLastError(last_error);
    return function;
}
