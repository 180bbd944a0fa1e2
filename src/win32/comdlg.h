// comdlg32: the system's save-file dialog.
#pragma once
#include "win32/user.h"

// Declares the save-file dialog and the record that carries its settings in and the chosen path
// out; lStructSize must be set before the call.
struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    void *lpfnHook;
    LPCSTR lpTemplateName;
};
#define OFN_HIDEREADONLY 0x00000004

// Zero means either cancelled or failed; CommDlgExtendedError tells them apart.
WIN32_IMPORT BOOL WINAPI GetSaveFileNameA(OPENFILENAMEA *ofn);
