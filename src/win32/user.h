// user32: message boxes and, later, the default windowing system.
#pragma once
#include "win32/types.h"

#define MB_OK 0x00000000
#define MB_TASKMODAL 0x00002000
WIN32_IMPORT int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
WIN32_IMPORT int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// Locale-aware case conversion of ANSI text in place.
WIN32_IMPORT LPSTR WINAPI CharUpperA(LPSTR text);
WIN32_IMPORT LPSTR WINAPI CharLowerA(LPSTR text);
WIN32_IMPORT DWORD WINAPI CharUpperBuffA(LPSTR text, DWORD length);
WIN32_IMPORT DWORD WINAPI CharLowerBuffA(LPSTR text, DWORD length);

#define MB_ICONSTOP 0x00000010
WIN32_IMPORT HWND WINAPI GetActiveWindow(void);
typedef HWND(WINAPI *active_window_routine)(void);
typedef int(WINAPI *message_box_ex_routine)(HWND owner, LPCSTR text, LPCSTR caption, UINT type,
                                            WORD language);
