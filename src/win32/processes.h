// kernel32: starting processes, waiting for them, anonymous pipes and the
// system's version record.
#pragma once
#include "win32/types.h"

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#define SW_SHOWNORMAL 1
#define CREATE_UNICODE_ENVIRONMENT 0x00000400
// GetExitCodeProcess reports this while the process runs, but a process may also exit with 259, so
// a wait on the handle is the sure test.
#define STILL_ACTIVE 259
#define WAIT_OBJECT_0 0
#define WAIT_FAILED ((DWORD)0xFFFFFFFF)
#define VER_PLATFORM_WIN32_WINDOWS 1
#define ERROR_BAD_PATHNAME 161
#define ERROR_BAD_EXE_FORMAT 193

struct STARTUPINFOA {
    // cb has to hold the size of the structure before CreateProcessA is called.
    DWORD cb;
    LPSTR lpReserved, lpDesktop, lpTitle;
    DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags;
    WORD wShowWindow, cbReserved2;
    BYTE *lpReserved2;
    // These three count only when dwFlags asks for them, and the child can use them only if they
    // are inheritable and inherit is true.
    HANDLE hStdInput, hStdOutput, hStdError;
};
struct STARTUPINFOW {
    DWORD cb;
    LPWSTR lpReserved, lpDesktop, lpTitle;
    DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags;
    WORD wShowWindow, cbReserved2;
    BYTE *lpReserved2;
    HANDLE hStdInput, hStdOutput, hStdError;
};
struct PROCESS_INFORMATION {
    // Both handles belong to the caller and need CloseHandle; closing them does not end the
    // process.
    HANDLE hProcess, hThread;
    DWORD dwProcessId, dwThreadId;
};
struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize, dwMajorVersion, dwMinorVersion, dwBuildNumber, dwPlatformId;
    char szCSDVersion[128];
};
struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize, dwMajorVersion, dwMinorVersion, dwBuildNumber, dwPlatformId;
    wchar_t szCSDVersion[128];
};

WIN32_IMPORT BOOL WINAPI CreateProcessA(LPCSTR application, LPSTR command_line,
                                        SECURITY_ATTRIBUTES *process_security,
                                        SECURITY_ATTRIBUTES *thread_security, BOOL inherit,
                                        DWORD flags, LPVOID environment, LPCSTR directory,
                                        STARTUPINFOA *startup, PROCESS_INFORMATION *info);
// The wide form may write into command_line, so it needs a writable buffer and not a literal.
// CREATE_UNICODE_ENVIRONMENT in flags is needed when environment is a wide block.
WIN32_IMPORT BOOL WINAPI CreateProcessW(LPCWSTR application, LPWSTR command_line,
                                        SECURITY_ATTRIBUTES *process_security,
                                        SECURITY_ATTRIBUTES *thread_security, BOOL inherit,
                                        DWORD flags, LPVOID environment, LPCWSTR directory,
                                        STARTUPINFOW *startup, PROCESS_INFORMATION *info);
WIN32_IMPORT BOOL WINAPI GetExitCodeProcess(HANDLE process, LPDWORD code);
// A reader sees ERROR_BROKEN_PIPE only after every copy of write_end is closed, so a parent closes
// its own copy once the child has inherited it.
WIN32_IMPORT BOOL WINAPI CreatePipe(HANDLE *read_end, HANDLE *write_end,
                                    SECURITY_ATTRIBUTES *security, DWORD size);
WIN32_IMPORT BOOL WINAPI GetVersionExA(OSVERSIONINFOA *info);
WIN32_IMPORT BOOL WINAPI GetVersionExW(OSVERSIONINFOW *info);

// Handle information: a handle value the process does not own fails.
WIN32_IMPORT BOOL WINAPI GetHandleInformation(HANDLE handle, LPDWORD flags);
