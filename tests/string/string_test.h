// Fixtures of the string tests: memory that ends (or starts) at a page
// that may not be touched, and running a check on each kernel path.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include "brt_api.h"

// Three pages: the middle one readable and writable, the ones around it
// without access. Anything placed flush against either edge of the middle
// page faults the moment a function reads or writes one byte too far.
class Fenced {
public:
    static constexpr size_t page = 4096;
    Fenced() {
        base_ = static_cast<char *>(VirtualAlloc(nullptr, 3 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old;
        VirtualProtect(base_, page, PAGE_NOACCESS, &old);
        VirtualProtect(base_ + 2 * page, page, PAGE_NOACCESS, &old);
    }
    ~Fenced() { VirtualFree(base_, 0, MEM_RELEASE); }
    Fenced(const Fenced &) = delete;
    Fenced &operator=(const Fenced &) = delete;

    char *start() const { return base_ + page; }
    char *end() const { return base_ + 2 * page; }
    // A copy of text (with its terminator) whose terminator is the last
    // byte of the page.
    char *at_end(const char *text) const {
        size_t n = strlen(text) + 1;
        return static_cast<char *>(std::memcpy(end() - n, text, n));
    }
    char *at_start(const char *text) const { return strcpy(start(), text); }
    wchar_t *wide_at_end(const wchar_t *text) const {
        size_t n = wcslen(text) + 1;
        return static_cast<wchar_t *>(std::memcpy(end() - 2 * n, text, 2 * n));
    }

private:
    char *base_;
};

// The kernel paths: 1 the 386 kernels, 2 the SSE2 kernels (skipped on a
// processor without SSE2).
inline bool has_sse2() { return IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE); }

// Runs check on each path, naming the path in failures, and then puts
// back the path that was in use.
inline void on_each_path(const std::function<void()> &check) {
    int before = __brt_string_cpu_(0);
    for (int path : {1, 2}) {
        if (path == 2 && !has_sse2()) continue;
        ASSERT_EQ(__brt_string_cpu_(path), path);
        SCOPED_TRACE(path == 1 ? "386 kernels" : "SSE2 kernels");
        check();
    }
    __brt_string_cpu_(before);
}

// A byte pattern with no zero bytes (or with the given zero positions
// later overwritten by the test).
inline void fill_pattern(unsigned char *p, size_t n, unsigned seed) {
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        p[i] = static_cast<unsigned char>(1 + (seed >> 16) % 255);
    }
}

inline int sign_of(int v) { return (v > 0) - (v < 0); }
