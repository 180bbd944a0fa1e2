// advapi32: the process token and its privileges.
#pragma once
#include "win32/types.h"

// Declares what is needed to enable a privilege: OpenProcessToken yields the token,
// LookupPrivilegeValueA turns a name into its LUID, and AdjustTokenPrivileges applies the change.
struct LUID {
    DWORD LowPart;
    LONG HighPart;
};
struct LUID_AND_ATTRIBUTES {
    LUID Luid;
    DWORD Attributes;
};
struct TOKEN_PRIVILEGES {
    DWORD PrivilegeCount;
    LUID_AND_ATTRIBUTES Privileges[1];
};
#define TOKEN_ADJUST_PRIVILEGES 0x0020
#define TOKEN_QUERY 0x0008
#define SE_PRIVILEGE_ENABLED 0x00000002

WIN32_IMPORT BOOL WINAPI OpenProcessToken(HANDLE process, DWORD access, HANDLE *token);
WIN32_IMPORT BOOL WINAPI LookupPrivilegeValueA(LPCSTR system, LPCSTR name, LUID *luid);
// Success doesn't prove the privilege was granted; GetLastError reports ERROR_NOT_ALL_ASSIGNED
// when it wasn't.
WIN32_IMPORT BOOL WINAPI AdjustTokenPrivileges(HANDLE token, BOOL disable_all,
                                               TOKEN_PRIVILEGES *state, DWORD length,
                                               TOKEN_PRIVILEGES *previous, DWORD *needed);
