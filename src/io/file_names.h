// The Win32 name calls in narrow and wide forms under one set of names,
// so that each file-status function is one template over its character
// type; and the existence test that the stream layer shares.
#pragma once
#include "win32/win32.h"

namespace brt::io {

template <class Char> struct find_data;
template <> struct find_data<char> { using type = WIN32_FIND_DATAA; };
template <> struct find_data<wchar_t> { using type = WIN32_FIND_DATAW; };

inline HANDLE find_first(const char *p, WIN32_FIND_DATAA *d) { return FindFirstFileA(p, d); }
inline HANDLE find_first(const wchar_t *p, WIN32_FIND_DATAW *d) { return FindFirstFileW(p, d); }
inline DWORD file_attributes(const char *p) { return GetFileAttributesA(p); }
inline DWORD file_attributes(const wchar_t *p) { return GetFileAttributesW(p); }
// A name of ASCII characters reads the same in every ANSI and OEM code
// page: widened here, it goes to the wide query and spares the narrow
// one its conversion into a heap copy. Other names go as they are.
inline BOOL file_attribute_data(const char *p, WIN32_FILE_ATTRIBUTE_DATA *d) {
    wchar_t wide[MAX_PATH];
    unsigned i = 0;
    for (; i < MAX_PATH && static_cast<unsigned char>(p[i]) - 1u < 0x7Fu; ++i) wide[i] = static_cast<wchar_t>(p[i]);
    if (i < MAX_PATH && !p[i]) {
        wide[i] = 0;
        return GetFileAttributesExW(wide, GetFileExInfoStandard, d);
    }
    return GetFileAttributesExA(p, GetFileExInfoStandard, d);
}
inline BOOL file_attribute_data(const wchar_t *p, WIN32_FILE_ATTRIBUTE_DATA *d) {
    return GetFileAttributesExW(p, GetFileExInfoStandard, d);
}
inline BOOL set_file_attributes(const char *p, DWORD a) { return SetFileAttributesA(p, a); }
inline BOOL set_file_attributes(const wchar_t *p, DWORD a) { return SetFileAttributesW(p, a); }
inline BOOL move_file(const char *a, const char *b) { return MoveFileA(a, b); }
inline BOOL move_file(const wchar_t *a, const wchar_t *b) { return MoveFileW(a, b); }
inline BOOL delete_file(const char *p) { return DeleteFileA(p); }
inline BOOL delete_file(const wchar_t *p) { return DeleteFileW(p); }
inline DWORD current_directory(DWORD n, char *b) { return GetCurrentDirectoryA(n, b); }
inline DWORD current_directory(DWORD n, wchar_t *b) { return GetCurrentDirectoryW(n, b); }
inline HANDLE open_existing(const char *p, DWORD access, DWORD share) {
    return CreateFileA(p, access, share, nullptr, OPEN_EXISTING, 0, nullptr);
}
inline HANDLE open_existing(const wchar_t *p, DWORD access, DWORD share) {
    return CreateFileW(p, access, share, nullptr, OPEN_EXISTING, 0, nullptr);
}

// access(path, mode) without touching errno: 0 when allowed, else the
// Win32 error code (ERROR_ACCESS_DENIED for writing to a read-only file).
template <class Char>
unsigned access_error(const Char *path, int mode) {
    DWORD a = file_attributes(path);
    if (a == INVALID_FILE_ATTRIBUTES) {
        DWORD e = GetLastError();
        return e ? e : ERROR_FILE_NOT_FOUND;
    }
    if ((mode & 2) && (a & FILE_ATTRIBUTE_READONLY)) return ERROR_ACCESS_DENIED;
    return 0;
}

inline bool file_exists(const char *path) { return access_error(path, 0) == 0; }

}  // namespace brt::io
