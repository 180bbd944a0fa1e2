// What the multibyte string tests share: byte strings written as char
// literals, and results as indexes into the buffer they point into.
#pragma once
#include <windows.h>
#include <cstring>
#include <string>
#include <gtest/gtest.h>
#include "brt_nls.h"

namespace mbs_test {

using U = unsigned char;
inline U *u(char *s) { return reinterpret_cast<U *>(s); }
inline const U *u(const char *s) { return reinterpret_cast<const U *>(s); }

// The index of p in the buffer at base, -1 for null.
inline long at(const void *base, const void *p) {
    return p ? static_cast<const char *>(p) - static_cast<const char *>(base) : -1;
}

// A writable copy of n bytes of text (its terminator by default) with
// room after it, filled with '#' so that stray writes show.
struct Buf {
    char b[64];
    explicit Buf(const char *text = "", size_t n = ~size_t{0}) {
        std::memset(b, '#', sizeof b);
        if (n == ~size_t{0}) n = std::strlen(text) + 1;
        std::memcpy(b, text, n);
    }
    U *p() { return u(b); }
    std::string bytes(size_t n) const { return std::string(b, n); }
};

}  // namespace mbs_test
