// Code pages and multibyte characters of brimrt.dll, through their
// exported names.
#pragma once
#include <stddef.h>
#include <wchar.h>

extern "C" {
__declspec(dllimport) extern unsigned char brt_MBCSIsTable[257] __asm__("___MBCSIsTable");
__declspec(dllimport) extern int brt_IsDBCS __asm__("___IsDBCS");
__declspec(dllimport) extern const unsigned char brt_932IsTable[257] __asm__("___932IsTable");

int _setmbcp_(int codepage);
int _getmbcp_(void);
int _ismbblead_(int c);
int _ismbbtrail_(int c);
}

// Restores single-byte mode when a test that switched code pages ends.
struct code_page_scope {
    explicit code_page_scope(int cp) { ok = _setmbcp_(cp) == 0; }
    ~code_page_scope() { _setmbcp_(0); }
    bool ok;
};
