// Memory that ends at an inaccessible page: text placed flush against it
// makes any read or write past its end fault.
#pragma once
#include <windows.h>
#include <cstdio>
#include <cstring>

class guard_page {
public:
    guard_page() {
        // A fault ends the test program at once with a message rather than
        // waiting for a debugger.
        SetUnhandledExceptionFilter(report_fault);
        base_ = static_cast<unsigned char *>(
            VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old;
        ok_ = base_ && VirtualProtect(base_ + page, page, PAGE_NOACCESS, &old);
    }
    ~guard_page() { VirtualFree(base_, 0, MEM_RELEASE); }
    guard_page(const guard_page &) = delete;
    guard_page &operator=(const guard_page &) = delete;

    bool ok() const { return ok_; }
    // n bytes whose last one is the last accessible byte.
    void *last(size_t n) { return base_ + page - n; }
    // A copy of the n units at s (terminator included) ending at the guard.
    template <typename Char>
    Char *place(const Char *s, size_t n) {
        Char *p = static_cast<Char *>(last(n * sizeof(Char)));
        std::memcpy(p, s, n * sizeof(Char));
        return p;
    }

private:
    static LONG WINAPI report_fault(EXCEPTION_POINTERS *info) {
        std::fprintf(stderr, "fault %08lx at %p\n", info->ExceptionRecord->ExceptionCode,
                     info->ExceptionRecord->ExceptionAddress);
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
        return EXCEPTION_EXECUTE_HANDLER;
    }

    static constexpr size_t page = 4096;
    unsigned char *base_ = nullptr;
    bool ok_ = false;
};
