// user32: message boxes and, later, the default windowing system.
#pragma once
#include "win32/types.h"

// Declares message boxes and the window, menu, caret, painting and clipboard calls of a classic
// message loop. A class is registered with a WNDPROC, CreateWindowExA makes a window of it, and
// GetMessageA, TranslateMessage and DispatchMessageA carry queued messages to that procedure,
// which passes what it does not handle to DefWindowProcA. PostQuitMessage ends the loop by making
// GetMessageA return 0. A window's messages arrive on the thread that created it, so that thread
// has to run the loop.
#define MB_OK 0x00000000
#define MB_TASKMODAL 0x00002000
WIN32_IMPORT int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
WIN32_IMPORT int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// Locale-aware case conversion of ANSI text in place.
WIN32_IMPORT LPSTR WINAPI CharUpperA(LPSTR text);
// A pointer whose upper 16 bits are zero is taken as a single character, which comes back in the
// return value instead of being changed in memory.
WIN32_IMPORT LPSTR WINAPI CharLowerA(LPSTR text);
WIN32_IMPORT DWORD WINAPI CharUpperBuffA(LPSTR text, DWORD length);
WIN32_IMPORT DWORD WINAPI CharLowerBuffA(LPSTR text, DWORD length);

#define MB_ICONSTOP 0x00000010
WIN32_IMPORT HWND WINAPI GetActiveWindow(void);
// Spells out the signature and the WINAPI convention, so that an address from GetProcAddress can
// be called; with another convention the stack could be left unbalanced.
typedef HWND(WINAPI *active_window_routine)(void);
typedef int(WINAPI *message_box_ex_routine)(HWND owner, LPCSTR text, LPCSTR caption, UINT type,
                                            WORD language);

// Windows, messages and menus of the default windowing system.
typedef unsigned int WPARAM;
typedef long LPARAM;
typedef long LRESULT;
typedef void *HMENU;
typedef void *HICON;
typedef void *HCURSOR;
typedef void *HBRUSH;
typedef void *HDC;
typedef void *HGDIOBJ;
typedef void *HFONT;
typedef WORD ATOM;
typedef DWORD COLORREF;
typedef LRESULT(WINAPI *WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// Unlike a WNDPROC it returns whether it handled the message, and it leaves the rest to the dialog
// manager rather than calling DefWindowProcA.
typedef BOOL(WINAPI *DLGPROC)(HWND, UINT, WPARAM, LPARAM);

struct POINT {
    LONG x, y;
};
struct SIZE {
    LONG cx, cy;
};
struct RECT {
    // right and bottom lie just outside the rectangle: left 10 and right 90 are 80 pixels wide.
    LONG left, top, right, bottom;
};
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_SIZE 0x0005
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_COMPACTING 0x0041
#define WM_NCACTIVATE 0x0086
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_VSCROLL 0x0115
#define WM_MOUSEACTIVATE 0x0021

#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_VERT 1

#define VK_BACK 0x08
#define VK_RETURN 0x0D
#define VK_CANCEL 0x03
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E

#define WS_OVERLAPPEDWINDOW 0x00CF0000
#define WS_CHILD 0x40000000
#define WS_VISIBLE 0x10000000
#define WS_CLIPSIBLINGS 0x04000000
#define WS_CLIPCHILDREN 0x02000000
#define WS_VSCROLL 0x00200000
#define SW_SHOWNORMAL 1
#define CS_OWNDC 0x0020
#define SW_SHOWDEFAULT 10
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
// The system uses the low four bits of the WM_SYSCOMMAND wParam itself, so mask with 0xFFF0 before
// comparing: 0xF063 & 0xFFF0 is 0xF060.
#define SC_CLOSE 0xF060
#define PM_REMOVE 0x0001

// The flags with the value 0 cannot be tested with &; an item is enabled when MF_GRAYED is absent
// and unchecked when MF_CHECKED is absent.
#define MF_BYCOMMAND 0x0000
#define MF_STRING 0x0000
#define MF_ENABLED 0x0000
#define MF_UNCHECKED 0x0000
#define MF_GRAYED 0x0001
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_SEPARATOR 0x0800

#define MB_OKCANCEL 0x00000001
#define MB_ICONWARNING 0x00000030
#define MB_ICONINFORMATION 0x00000040
#define IDOK 1
#define IDCANCEL 2
#define EM_REPLACESEL 0x00C2
#define CF_TEXT 1

// Numbers passed in place of a string pointer. Both are 32512, told apart by the call to LoadIconA
// or LoadCursorA, and instance must be null for them.
#define IDI_APPLICATION ((LPCSTR)32512)
#define IDC_ARROW ((LPCSTR)32512)

WIN32_IMPORT ATOM WINAPI RegisterClassA(const WNDCLASSA *cls);
// WM_CREATE reaches the window procedure before this returns, so the procedure must use its own
// HWND argument then and not a variable set from the result.
WIN32_IMPORT HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR cls, LPCSTR title, DWORD style,
                                         int x, int y, int w, int h, HWND parent, HMENU menu,
                                         HINSTANCE instance, LPVOID param);
WIN32_IMPORT BOOL WINAPI DestroyWindow(HWND w);
WIN32_IMPORT BOOL WINAPI ShowWindow(HWND w, int show);
WIN32_IMPORT BOOL WINAPI UpdateWindow(HWND w);
WIN32_IMPORT BOOL WINAPI MoveWindow(HWND w, int x, int y, int cx, int cy, BOOL repaint);
WIN32_IMPORT BOOL WINAPI BringWindowToTop(HWND w);
WIN32_IMPORT HWND WINAPI SetFocus(HWND w);
WIN32_IMPORT BOOL WINAPI SetWindowTextA(HWND w, LPCSTR text);
WIN32_IMPORT BOOL WINAPI GetClientRect(HWND w, RECT *r);
WIN32_IMPORT BOOL WINAPI InvalidateRect(HWND w, const RECT *r, BOOL erase);
WIN32_IMPORT BOOL WINAPI ValidateRect(HWND w, const RECT *r);
WIN32_IMPORT BOOL WINAPI ScrollWindow(HWND w, int dx, int dy, const RECT *scroll, const RECT *clip);
WIN32_IMPORT LRESULT WINAPI DefWindowProcA(HWND w, UINT msg, WPARAM wp, LPARAM lp);
WIN32_IMPORT LRESULT WINAPI SendMessageA(HWND w, UINT msg, WPARAM wp, LPARAM lp);
WIN32_IMPORT LRESULT WINAPI SendDlgItemMessageA(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp);
WIN32_IMPORT UINT WINAPI GetDlgItemTextA(HWND dlg, int id, LPSTR text, int size);
WIN32_IMPORT BOOL WINAPI EndDialog(HWND dlg, int result);
WIN32_IMPORT int WINAPI DialogBoxIndirectParamA(HINSTANCE instance, const void *tmpl, HWND owner,
                                                DLGPROC proc, LPARAM param);
WIN32_IMPORT void WINAPI PostQuitMessage(int code);
// Despite the BOOL there are three results: 0 for WM_QUIT, -1 for an error and nonzero otherwise,
// so a plain truth test would keep looping on an error.
WIN32_IMPORT BOOL WINAPI GetMessageA(MSG *msg, HWND w, UINT lo, UINT hi);
WIN32_IMPORT BOOL WINAPI PeekMessageA(MSG *msg, HWND w, UINT lo, UINT hi, UINT remove);
WIN32_IMPORT BOOL WINAPI TranslateMessage(const MSG *msg);
WIN32_IMPORT LRESULT WINAPI DispatchMessageA(const MSG *msg);
WIN32_IMPORT BOOL WINAPI WaitMessage(void);

WIN32_IMPORT HMENU WINAPI CreateMenu(void);
WIN32_IMPORT HMENU WINAPI CreatePopupMenu(void);
WIN32_IMPORT BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT id, LPCSTR text);
WIN32_IMPORT BOOL WINAPI DeleteMenu(HMENU menu, UINT id, UINT flags);
WIN32_IMPORT BOOL WINAPI DestroyMenu(HMENU menu);
WIN32_IMPORT DWORD WINAPI CheckMenuItem(HMENU menu, UINT id, UINT check);
WIN32_IMPORT BOOL WINAPI EnableMenuItem(HMENU menu, UINT id, UINT enable);
WIN32_IMPORT BOOL WINAPI ModifyMenuA(HMENU menu, UINT id, UINT flags, UINT new_id, LPCSTR text);
WIN32_IMPORT BOOL WINAPI DrawMenuBar(HWND w);
WIN32_IMPORT HMENU WINAPI GetSystemMenu(HWND w, BOOL revert);

WIN32_IMPORT HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name);
WIN32_IMPORT HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);
WIN32_IMPORT int WINAPI ShowCursor(BOOL show);
WIN32_IMPORT int WINAPI GetSystemMetrics(int index);
WIN32_IMPORT BOOL WINAPI CreateCaret(HWND w, void *bitmap, int width, int height);
WIN32_IMPORT BOOL WINAPI DestroyCaret(void);
WIN32_IMPORT BOOL WINAPI SetCaretPos(int x, int y);
// A new caret starts hidden, and HideCaret calls add up, so each needs a matching ShowCaret.
WIN32_IMPORT BOOL WINAPI ShowCaret(HWND w);
WIN32_IMPORT BOOL WINAPI HideCaret(HWND w);
WIN32_IMPORT int WINAPI SetScrollPos(HWND w, int bar, int pos, BOOL redraw);
WIN32_IMPORT BOOL WINAPI SetScrollRange(HWND w, int bar, int lo, int hi, BOOL redraw);

WIN32_IMPORT HDC WINAPI GetDC(HWND w);
WIN32_IMPORT int WINAPI ReleaseDC(HWND w, HDC dc);
// Belongs to WM_PAINT handling: it validates the update region, without which WM_PAINT would keep
// coming. EndPaint must follow with the same ps.
WIN32_IMPORT HDC WINAPI BeginPaint(HWND w, PAINTSTRUCT *ps);
WIN32_IMPORT BOOL WINAPI EndPaint(HWND w, const PAINTSTRUCT *ps);
WIN32_IMPORT int WINAPI FillRect(HDC dc, const RECT *r, HBRUSH brush);

WIN32_IMPORT BOOL WINAPI OpenClipboard(HWND owner);
WIN32_IMPORT BOOL WINAPI EmptyClipboard(void);
// Call this between OpenClipboard and CloseClipboard, after EmptyClipboard. On success the system
// owns the memory, so the caller must not free it; CF_TEXT needs a GMEM_MOVEABLE block, unlocked
// first.
WIN32_IMPORT HANDLE WINAPI SetClipboardData(UINT format, HANDLE data);
WIN32_IMPORT BOOL WINAPI CloseClipboard(void);
