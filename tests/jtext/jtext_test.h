// Helpers of the Japanese text tests: byte strings from literals and the
// Unicode character of a Shift-JIS code, from the system's code page 932.
#pragma once
#include <windows.h>
#include <string>
#include <gtest/gtest.h>
#include "brt_api.h"

namespace jtext_test {

inline const unsigned char *u(const char *s) { return reinterpret_cast<const unsigned char *>(s); }
inline unsigned char *u(char *s) { return reinterpret_cast<unsigned char *>(s); }

// The UTF-16 unit of code (one or two bytes) in code page 932, 0 when the
// system has none.
inline unsigned unicode_of(unsigned code) {
    char b[2];
    int n = 0;
    if (code > 0xFF) b[n++] = static_cast<char>(code >> 8);
    b[n++] = static_cast<char>(code);
    wchar_t w[2] = {};
    if (MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, b, n, w, 2) != 1) return 0;
    return w[0];
}

// Index of p in buffer base, -1 for null.
inline long at(const void *base, const void *p) {
    return p ? static_cast<const char *>(p) - static_cast<const char *>(base) : -1;
}

}  // namespace jtext_test
