// Character steps over path names in narrow (code-page multibyte) and
// wide form, and the Win32 directory calls under one set of names, so that
// each directory and path function is one template over its character type.
#pragma once
#include <direct.h>
#include <stddef.h>
#include "io/file_names.h"
#include "nls/mbcs.h"

namespace brt::env {

inline bool is_sep(unsigned c) { return c == '\\' || c == '/'; }

// The next character: a lead byte with a trail byte takes two.
inline const char *next_char(const char *p) {
    return nls::is_lead(static_cast<unsigned char>(*p)) && p[1] ? p + 2 : p + 1;
}
inline const wchar_t *next_char(const wchar_t *p) { return p + 1; }

// The start of the last character of a non-empty string, or null for an
// empty one.
template <class Char>
const Char *last_char(const Char *p) {
    const Char *last = nullptr;
    for (; *p; p = next_char(p)) last = p;
    return last;
}

template <class Char>
size_t length(const Char *p) {
    size_t n = 0;
    while (p[n]) ++n;
    return n;
}

// At most max units of [p, end), not ending inside a double-byte
// character: the number of units to copy.
template <class Char>
size_t cut(const Char *p, const Char *end, size_t max) {
    const Char *q = p;
    while (q < end) {
        const Char *n = next_char(q);
        if (n > end || static_cast<size_t>(n - p) > max) break;
        q = n;
    }
    return static_cast<size_t>(q - p);
}

template <class Char>
bool has_wildcard(const Char *p) {
    for (; *p; p = next_char(p))
        if (*p == '*' || *p == '?') return true;
    return false;
}

inline BOOL find_next(HANDLE h, WIN32_FIND_DATAA *d) { return FindNextFileA(h, d); }
inline BOOL find_next(HANDLE h, WIN32_FIND_DATAW *d) { return FindNextFileW(h, d); }
inline BOOL set_current_directory(const char *p) { return SetCurrentDirectoryA(p); }
inline BOOL set_current_directory(const wchar_t *p) { return SetCurrentDirectoryW(p); }
inline BOOL create_directory(const char *p) { return CreateDirectoryA(p, nullptr); }
inline BOOL create_directory(const wchar_t *p) { return CreateDirectoryW(p, nullptr); }
inline BOOL remove_directory(const char *p) { return RemoveDirectoryA(p); }
inline BOOL remove_directory(const wchar_t *p) { return RemoveDirectoryW(p); }
inline DWORD full_path_name(const char *p, DWORD n, char *b) {
    return GetFullPathNameA(p, n, b, nullptr);
}
inline DWORD full_path_name(const wchar_t *p, DWORD n, wchar_t *b) {
    return GetFullPathNameW(p, n, b, nullptr);
}

// getcwd in both forms.
inline char *get_cwd(char *b, size_t n) { return getcwd(b, n); }
inline wchar_t *get_cwd(wchar_t *b, size_t n) { return _wgetcwd(b, n); }

// The current drive (1 = A) and a switch to another one; set_drive
// reports a failure through errno and returns false.
unsigned current_drive();
bool set_drive(unsigned drive);

}  // namespace brt::env
