// The mapping of open flags and share flags to Win32 access and share
// modes, shared by sopen and the DOS-compatible open.
#pragma once
#include "win32/win32.h"

namespace brt::io {

enum : int {
    O_ACCESS_MASK = 0x0007,
    O_APPEND_FLAG = 0x0010,
    O_CREAT_FLAG = 0x0020,
    O_TRUNC_FLAG = 0x0040,
    OPEN_TEXT_FLAG = 0x0100,
    OPEN_BINARY_FLAG = 0x0200,
    O_EXCL_FLAG = 0x0400,
};

enum : int {
    SHARE_COMPAT_FLAG = 0x00,
    SHARE_DENY_ALL_FLAG = 0x10,
    SHARE_DENY_WRITE_FLAG = 0x20,
    SHARE_DENY_READ_FLAG = 0x30,
    SHARE_DENY_NONE_FLAG = 0x40,
};

// Access bits 2: read and write; 1: write; anything else: read (and a
// read-only attribute, which only the DOS-compatible open uses).
void access_for_mode(int access, DWORD *desired, DWORD *attributes);
// share | access to a Win32 share mode; false for an unknown share value.
bool share_for_mode(int share_and_access, DWORD *share_mode);
// The handle flag bits of access bits 0 to 2 (none for other values).
unsigned access_flags(int access);

// sopen: opens or creates path; pmode is used with O_CREAT only.
int open_path(const char *path, int oflag, int shflag, int pmode);
int open_path(const wchar_t *path, int oflag, int shflag, int pmode);

}  // namespace brt::io
