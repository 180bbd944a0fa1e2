// kernel32: processes, threads, synchronisation, memory, files, console.
#pragma once
#include "win32/types.h"

// Processes and modules
WIN32_IMPORT void WINAPI ExitProcess(UINT code) __attribute__((noreturn));
WIN32_IMPORT HANDLE WINAPI GetCurrentProcess(void);
WIN32_IMPORT DWORD WINAPI GetCurrentProcessId(void);
WIN32_IMPORT DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR name, DWORD size);
WIN32_IMPORT LPSTR WINAPI GetCommandLineA(void);
WIN32_IMPORT LPWSTR WINAPI GetCommandLineW(void);
WIN32_IMPORT LPSTR WINAPI GetEnvironmentStringsA(void);
WIN32_IMPORT LPWSTR WINAPI GetEnvironmentStringsW(void);
// One return value carries three outcomes: 0 for a missing variable, the length without the
// terminator when buf was filled, and the size needed with the terminator when buf was too small.
// For the value abc, a size of 3 returns 4 and a size of 4 returns 3.
WIN32_IMPORT DWORD WINAPI GetEnvironmentVariableA(LPCSTR name, LPSTR buf, DWORD size);
WIN32_IMPORT DWORD WINAPI GetVersion(void);
WIN32_IMPORT DWORD WINAPI GetLastError(void);
WIN32_IMPORT void WINAPI SetLastError(DWORD code);
WIN32_IMPORT HMODULE WINAPI LoadLibraryA(LPCSTR name);
WIN32_IMPORT void *WINAPI GetProcAddress(HMODULE module, LPCSTR name);
WIN32_IMPORT void WINAPI Sleep(DWORD ms);

// Threads and thread-local storage
WIN32_IMPORT DWORD WINAPI GetCurrentThreadId(void);
WIN32_IMPORT HANDLE WINAPI GetCurrentThread(void);
WIN32_IMPORT HANDLE WINAPI CreateThread(SECURITY_ATTRIBUTES *security, SIZE_T stack,
                                        LPTHREAD_START_ROUTINE start, LPVOID arg,
                                        DWORD flags, LPDWORD thread_id);
WIN32_IMPORT void WINAPI ExitThread(DWORD code) __attribute__((noreturn));
WIN32_IMPORT DWORD WINAPI TlsAlloc(void);
WIN32_IMPORT BOOL WINAPI TlsFree(DWORD index);
// Null can be a stored value or a failure. Success sets the last error to zero to tell them apart,
// so a caller that must preserve the last error has to save it first.
WIN32_IMPORT LPVOID WINAPI TlsGetValue(DWORD index);
WIN32_IMPORT BOOL WINAPI TlsSetValue(DWORD index, LPVOID value);

// Segment descriptors (x86): base bits 0-15 in BaseLow, 16-23 in BaseMid,
// 24-31 in BaseHi.
struct LDT_ENTRY {
    WORD LimitLow;
    // The base is put together as BaseHi << 24 | BaseMid << 16 | BaseLow: 0x7F, 0xFD and 0xE000
    // give 0x7FFDE000. The fields add up to the eight bytes of a descriptor, without padding.
    WORD BaseLow;
    BYTE BaseMid;
    BYTE Flags1;
    BYTE Flags2;
    BYTE BaseHi;
};
WIN32_IMPORT BOOL WINAPI GetThreadSelectorEntry(HANDLE thread, DWORD selector, LDT_ENTRY *entry);

// Synchronisation
WIN32_IMPORT void WINAPI InitializeCriticalSection(CRITICAL_SECTION *cs);
WIN32_IMPORT BOOL WINAPI InitializeCriticalSectionAndSpinCount(CRITICAL_SECTION *cs, DWORD spin);
WIN32_IMPORT void WINAPI DeleteCriticalSection(CRITICAL_SECTION *cs);
WIN32_IMPORT void WINAPI EnterCriticalSection(CRITICAL_SECTION *cs);
WIN32_IMPORT void WINAPI LeaveCriticalSection(CRITICAL_SECTION *cs);
WIN32_IMPORT HANDLE WINAPI CreateEventA(SECURITY_ATTRIBUTES *security, BOOL manual_reset,
                                        BOOL initial, LPCSTR name);
WIN32_IMPORT BOOL WINAPI SetEvent(HANDLE event);
WIN32_IMPORT HANDLE WINAPI CreateMutexA(SECURITY_ATTRIBUTES *security, BOOL owned, LPCSTR name);
WIN32_IMPORT BOOL WINAPI ReleaseMutex(HANDLE mutex);
WIN32_IMPORT DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD ms);
WIN32_IMPORT BOOL WINAPI CloseHandle(HANDLE handle);
WIN32_IMPORT BOOL WINAPI DuplicateHandle(HANDLE source_process, HANDLE source,
                                         HANDLE target_process, HANDLE *target,
                                         DWORD access, BOOL inherit, DWORD options);
#define DUPLICATE_SAME_ACCESS 2

// Virtual memory
#define MEM_COMMIT 0x1000
#define MEM_RESERVE 0x2000
#define MEM_RELEASE 0x8000
#define PAGE_NOACCESS 0x01
#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04
#define PAGE_EXECUTE_READWRITE 0x40
WIN32_IMPORT LPVOID WINAPI VirtualAlloc(LPVOID address, SIZE_T size, DWORD type, DWORD protect);
// With MEM_RELEASE the size must be 0 and the address the one VirtualAlloc returned for the
// reservation; anything else fails and leaves the memory reserved.
WIN32_IMPORT BOOL WINAPI VirtualFree(LPVOID address, SIZE_T size, DWORD type);
WIN32_IMPORT SIZE_T WINAPI VirtualQuery(LPCVOID address, MEMORY_BASIC_INFORMATION *info,
                                        SIZE_T size);
#define GMEM_FIXED 0x0000
WIN32_IMPORT HANDLE WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
// Success is null; a failure hands back the handle, the reverse of the allocation calls.
WIN32_IMPORT HANDLE WINAPI GlobalFree(HANDLE mem);

// Files and handles
#define GENERIC_READ 0x80000000UL
#define GENERIC_WRITE 0x40000000UL
#define FILE_SHARE_READ 0x1
#define FILE_SHARE_WRITE 0x2
// The dispositions are separate values, not bits to combine. CREATE_NEW fails when the file
// exists, CREATE_ALWAYS empties it, OPEN_ALWAYS keeps its contents or creates it, and
// TRUNCATE_EXISTING also needs GENERIC_WRITE access.
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_READONLY 0x01
#define FILE_ATTRIBUTE_DIRECTORY 0x10
#define FILE_ATTRIBUTE_ARCHIVE 0x20
#define FILE_ATTRIBUTE_NORMAL 0x80
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define FILE_TYPE_UNKNOWN 0
#define FILE_TYPE_DISK 1
#define FILE_TYPE_CHAR 2
#define FILE_TYPE_PIPE 3
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
WIN32_IMPORT HANDLE WINAPI GetStdHandle(DWORD which);
WIN32_IMPORT BOOL WINAPI SetStdHandle(DWORD which, HANDLE handle);
// Failure is INVALID_HANDLE_VALUE, not null, so a null test lets a failed open through.
WIN32_IMPORT HANDLE WINAPI CreateFileA(LPCSTR name, DWORD access, DWORD share,
                                       SECURITY_ATTRIBUTES *security, DWORD disposition,
                                       DWORD attributes, HANDLE templ);
WIN32_IMPORT HANDLE WINAPI CreateFileW(LPCWSTR name, DWORD access, DWORD share,
                                       SECURITY_ATTRIBUTES *security, DWORD disposition,
                                       DWORD attributes, HANDLE templ);
// Success with *done at 0 marks the end of a file. On a pipe whose write end is closed the call
// fails with ERROR_BROKEN_PIPE instead.
WIN32_IMPORT BOOL WINAPI ReadFile(HANDLE file, LPVOID buf, DWORD len, LPDWORD done,
                                  OVERLAPPED *overlapped);
WIN32_IMPORT BOOL WINAPI WriteFile(HANDLE file, LPCVOID buf, DWORD len, LPDWORD done,
                                   OVERLAPPED *overlapped);
// distance_high, when not null, holds the upper half of the signed distance on entry and of the
// new position on return. A low half of 0xFFFFFFFF can then belong to a valid position, for
// example 0x1FFFFFFFF, so the last error must be checked as well. GetFileSize has the same
// ambiguity.
WIN32_IMPORT DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, LONG *distance_high,
                                         DWORD method);
WIN32_IMPORT BOOL WINAPI SetEndOfFile(HANDLE file);
WIN32_IMPORT BOOL WINAPI FlushFileBuffers(HANDLE file);
WIN32_IMPORT DWORD WINAPI GetFileType(HANDLE file);
WIN32_IMPORT DWORD WINAPI GetFileSize(HANDLE file, LPDWORD high);
WIN32_IMPORT BOOL WINAPI LockFile(HANDLE file, DWORD offset_low, DWORD offset_high,
                                  DWORD len_low, DWORD len_high);
WIN32_IMPORT BOOL WINAPI UnlockFile(HANDLE file, DWORD offset_low, DWORD offset_high,
                                    DWORD len_low, DWORD len_high);
WIN32_IMPORT UINT WINAPI SetHandleCount(UINT count);
WIN32_IMPORT BOOL WINAPI DeleteFileA(LPCSTR name);
WIN32_IMPORT DWORD WINAPI GetFileAttributesA(LPCSTR name);
WIN32_IMPORT BOOL WINAPI MoveFileA(LPCSTR from, LPCSTR to);
WIN32_IMPORT DWORD WINAPI GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buf, LPSTR *file_part);
WIN32_IMPORT DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buf);
// This must be tested before any attribute bit: 0xFFFFFFFF & FILE_ATTRIBUTE_DIRECTORY is 0x10, so
// a failed lookup would pass for a directory.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

// Console
#define KEY_EVENT 0x0001
#define ENHANCED_KEY 0x0100
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
struct KEY_EVENT_RECORD {
    BOOL bKeyDown;
    WORD wRepeatCount;
    WORD wVirtualKeyCode;
    WORD wVirtualScanCode;
    union {
        unsigned short UnicodeChar;
        char AsciiChar;
    } uChar;
    DWORD dwControlKeyState;
};
struct INPUT_RECORD {
    WORD EventType;
    union {
        KEY_EVENT_RECORD KeyEvent;
        // Sixteen bytes, the same as KEY_EVENT_RECORD (4+2+2+2+2+4). The size matters because
        // ReadConsoleInputA fills an array of these records, and EventType tells whether KeyEvent
        // applies to each.
        unsigned char other[16];
    } Event;
};
WIN32_IMPORT BOOL WINAPI GetConsoleMode(HANDLE console, LPDWORD mode);
WIN32_IMPORT BOOL WINAPI SetConsoleMode(HANDLE console, DWORD mode);
WIN32_IMPORT BOOL WINAPI ReadConsoleInputA(HANDLE console, INPUT_RECORD *records, DWORD len,
                                           LPDWORD done);
WIN32_IMPORT BOOL WINAPI PeekConsoleInputA(HANDLE console, INPUT_RECORD *records, DWORD len,
                                           LPDWORD done);

// File status, names and times
#define MAX_PATH 260
struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime, ftLastAccessTime, ftLastWriteTime;
    // The high half comes first, unlike in FILETIME, so the size must be combined by hand: high 1
    // and low 0 make 4294967296 bytes.
    DWORD nFileSizeHigh, nFileSizeLow;
    DWORD dwReserved0, dwReserved1;
    char cFileName[MAX_PATH];
    char cAlternateFileName[14];
};
struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime, ftLastAccessTime, ftLastWriteTime;
    DWORD nFileSizeHigh, nFileSizeLow;
    DWORD dwReserved0, dwReserved1;
    wchar_t cFileName[MAX_PATH];
    wchar_t cAlternateFileName[14];
};
#define NO_ERROR 0
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
// The search handle comes with the first match already in data, and is closed with FindClose
// rather than CloseHandle. No match gives INVALID_HANDLE_VALUE.
WIN32_IMPORT HANDLE WINAPI FindFirstFileA(LPCSTR name, WIN32_FIND_DATAA *data);
WIN32_IMPORT HANDLE WINAPI FindFirstFileW(LPCWSTR name, WIN32_FIND_DATAW *data);
WIN32_IMPORT BOOL WINAPI FindClose(HANDLE find);
// The attributes, times and size of a name without a directory search.
struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime, ftLastAccessTime, ftLastWriteTime;
    DWORD nFileSizeHigh, nFileSizeLow;
};
#define GetFileExInfoStandard 0
WIN32_IMPORT BOOL WINAPI GetFileAttributesExA(LPCSTR name, int level, void *data);
WIN32_IMPORT BOOL WINAPI GetFileAttributesExW(LPCWSTR name, int level, void *data);
WIN32_IMPORT DWORD WINAPI GetFileAttributesW(LPCWSTR name);
WIN32_IMPORT BOOL WINAPI SetFileAttributesA(LPCSTR name, DWORD attributes);
WIN32_IMPORT BOOL WINAPI SetFileAttributesW(LPCWSTR name, DWORD attributes);
WIN32_IMPORT BOOL WINAPI MoveFileW(LPCWSTR from, LPCWSTR to);
WIN32_IMPORT BOOL WINAPI DeleteFileW(LPCWSTR name);
WIN32_IMPORT DWORD WINAPI GetCurrentDirectoryW(DWORD size, LPWSTR buf);
WIN32_IMPORT BOOL WINAPI SetCurrentDirectoryA(LPCSTR name);
WIN32_IMPORT BOOL WINAPI SetCurrentDirectoryW(LPCWSTR name);
WIN32_IMPORT BOOL WINAPI FindNextFileA(HANDLE find, WIN32_FIND_DATAA *data);
WIN32_IMPORT BOOL WINAPI FindNextFileW(HANDLE find, WIN32_FIND_DATAW *data);
WIN32_IMPORT BOOL WINAPI CreateDirectoryA(LPCSTR name, void *security);
WIN32_IMPORT BOOL WINAPI CreateDirectoryW(LPCWSTR name, void *security);
WIN32_IMPORT BOOL WINAPI RemoveDirectoryA(LPCSTR name);
WIN32_IMPORT BOOL WINAPI RemoveDirectoryW(LPCWSTR name);
WIN32_IMPORT DWORD WINAPI GetFullPathNameW(LPCWSTR name, DWORD size, LPWSTR buf,
                                           LPWSTR *file_part);
// Free bytes are the product of the first three results and can pass 32 bits: 8 sectors of 512
// bytes times 2000000 free clusters is 8192000000, so widen before multiplying.
WIN32_IMPORT BOOL WINAPI GetDiskFreeSpaceA(LPCSTR root, LPDWORD sectors_per_cluster,
                                           LPDWORD bytes_per_sector, LPDWORD free_clusters,
                                           LPDWORD clusters);
#define ERROR_NO_MORE_FILES 18
#define ERROR_INVALID_DRIVE 15
WIN32_IMPORT BOOL WINAPI GetFileTime(HANDLE file, FILETIME *creation, FILETIME *access,
                                     FILETIME *write);
WIN32_IMPORT BOOL WINAPI SetFileTime(HANDLE file, const FILETIME *creation,
                                     const FILETIME *access, const FILETIME *write);
WIN32_IMPORT BOOL WINAPI FileTimeToLocalFileTime(const FILETIME *utc, FILETIME *local);
WIN32_IMPORT BOOL WINAPI LocalFileTimeToFileTime(const FILETIME *local, FILETIME *utc);
// The date packs the day in bits 0-4, the month in 5-8 and the years since 1980 in 9-15: 15 March
// 2000 is 0x286F. The time keeps two-second steps, so an odd second does not survive a round trip.
WIN32_IMPORT BOOL WINAPI FileTimeToDosDateTime(const FILETIME *ft, WORD *date, WORD *time);
WIN32_IMPORT BOOL WINAPI DosDateTimeToFileTime(WORD date, WORD time, FILETIME *ft);
WIN32_IMPORT void WINAPI GetSystemTimeAsFileTime(FILETIME *ft);

// Code pages and multibyte conversion
#define CP_OEMCP 1
#define MAX_LEADBYTES 12
#define MAX_DEFAULTCHAR 2
struct CPINFO {
    UINT MaxCharSize;
    BYTE DefaultChar[MAX_DEFAULTCHAR];
    // Pairs of inclusive first and last lead bytes, ended by a pair of zeros; code page 932 gives
    // 0x81-0x9F and 0xE0-0xFC.
    BYTE LeadByte[MAX_LEADBYTES];
};
WIN32_IMPORT UINT WINAPI GetACP(void);
WIN32_IMPORT UINT WINAPI GetOEMCP(void);
WIN32_IMPORT BOOL WINAPI GetCPInfo(UINT cp, CPINFO *info);
WIN32_IMPORT BOOL WINAPI IsDBCSLeadByte(BYTE b);
#define LOCALE_USER_DEFAULT 0x0400
#define CT_CTYPE1 0x0001
// The class bits combine: the letter A carries C1_UPPER, C1_XDIGIT and C1_ALPHA, together 0x0181.
#define C1_UPPER 0x0001
#define C1_LOWER 0x0002
#define C1_DIGIT 0x0004
#define C1_SPACE 0x0008
#define C1_PUNCT 0x0010
#define C1_CNTRL 0x0020
#define C1_BLANK 0x0040
#define C1_XDIGIT 0x0080
#define C1_ALPHA 0x0100
WIN32_IMPORT BOOL WINAPI GetStringTypeA(DWORD locale, DWORD type, LPCSTR src, int length, WORD *types);
// A dstlen of 0 writes nothing and returns the number of wide characters needed. A srclen of -1
// includes the terminator, so hi counts 3; with srclen 2 it counts 2 and dst gets no terminator.
WIN32_IMPORT int WINAPI MultiByteToWideChar(UINT cp, DWORD flags, LPCSTR src, int srclen,
                                            LPWSTR dst, int dstlen);
WIN32_IMPORT int WINAPI WideCharToMultiByte(UINT cp, DWORD flags, LPCWSTR src, int srclen,
                                            LPSTR dst, int dstlen, LPCSTR def, BOOL *used);
#define CP_ACP 0
#define MB_ERR_INVALID_CHARS 0x0008
#define WC_COMPOSITECHECK 0x0200

// Performance counter
WIN32_IMPORT BOOL WINAPI QueryPerformanceCounter(LONGLONG *count);
WIN32_IMPORT BOOL WINAPI QueryPerformanceFrequency(LONGLONG *freq);

// Time and time zones
struct TIME_ZONE_INFORMATION {
    // Minutes to add to local time to get UTC, before StandardBias or DaylightBias is added: with
    // 300 and a DaylightBias of -60 the summer total is 240.
    LONG Bias;
    wchar_t StandardName[32];
    // A month of 0 means the zone has no daylight saving change. With a year of 0, wDay is the
    // occurrence of wDayOfWeek in the month, 5 meaning the last one.
    SYSTEMTIME StandardDate;
    LONG StandardBias;
    wchar_t DaylightName[32];
    SYSTEMTIME DaylightDate;
    LONG DaylightBias;
};
#define TIME_ZONE_ID_UNKNOWN 0
#define TIME_ZONE_ID_STANDARD 1
#define TIME_ZONE_ID_DAYLIGHT 2
#define TIME_ZONE_ID_INVALID ((DWORD)0xFFFFFFFF)
WIN32_IMPORT void WINAPI GetLocalTime(SYSTEMTIME *time);
WIN32_IMPORT BOOL WINAPI SetLocalTime(const SYSTEMTIME *time);
WIN32_IMPORT void WINAPI GetSystemTime(SYSTEMTIME *time);
WIN32_IMPORT DWORD WINAPI GetTimeZoneInformation(TIME_ZONE_INFORMATION *info);

// Interlocked arithmetic
WIN32_IMPORT LONG WINAPI InterlockedIncrement(LONG volatile *value);

// Global memory (clipboard data and in-memory dialog templates) and the
// module handle of the program.
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
// Identical extern C declarations may repeat, so this one has to stay the same as the one above.
// With GMEM_MOVEABLE the result is a handle whose address comes from GlobalLock.
WIN32_IMPORT HANDLE WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
// On failure the result is null and the old block stays valid, so the old handle must be kept
// until the result is checked.
WIN32_IMPORT HANDLE WINAPI GlobalReAlloc(HANDLE mem, SIZE_T bytes, UINT flags);
WIN32_IMPORT LPVOID WINAPI GlobalLock(HANDLE mem);
// False with a last error of NO_ERROR means the lock count reached zero, which is no failure.
WIN32_IMPORT BOOL WINAPI GlobalUnlock(HANDLE mem);
WIN32_IMPORT HANDLE WINAPI GlobalFree(HANDLE mem);
WIN32_IMPORT HMODULE WINAPI GetModuleHandleA(LPCSTR name);
// The count wraps after about 49.7 days; unsigned subtraction still works across the wrap: 0x10 -
// 0xFFFFFFF0 is 0x20, or 32 ms.
WIN32_IMPORT DWORD WINAPI GetTickCount(void);
