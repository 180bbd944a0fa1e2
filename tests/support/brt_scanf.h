// The scanf family of brimrt.dll, through their exported names.
#pragma once
#include <stdarg.h>
#include "brt_stdio.h"

extern "C" {
int scanf_(const char *fmt, ...);
// The value of args is indeterminate after the call, so a test that needs the list again makes a
// va_copy first.
int vscanf_(const char *fmt, va_list args);
int fscanf_(BFILE *fp, const char *fmt, ...);
int vfscanf_(BFILE *fp, const char *fmt, va_list args);
int sscanf_(const char *s, const char *fmt, ...);
int vsscanf_(const char *s, const char *fmt, va_list args);
int wscanf_(const wchar_t *fmt, ...);
int _uscanf_(const wchar_t *fmt, ...);
int vwscanf_(const wchar_t *fmt, va_list args);
int fwscanf_(BFILE *fp, const wchar_t *fmt, ...);
int _ufscanf_(BFILE *fp, const wchar_t *fmt, ...);
int vfwscanf_(BFILE *fp, const wchar_t *fmt, va_list args);
int swscanf_(const wchar_t *s, const wchar_t *fmt, ...);
int _usscanf_(const wchar_t *s, const wchar_t *fmt, ...);
int vswscanf_(const wchar_t *s, const wchar_t *fmt, va_list args);
int _uvsscanf_(const wchar_t *s, const wchar_t *fmt, va_list args);
typedef void (*brt_scan_hook)(const char *text, double *value);
// The same symbol is declared as void * in brt_fptext.h under another variable name, so the two
// headers can be included together. The pointer is writable and shared by the process: a test that
// replaces it must put the old value back.
__declspec(dllimport) extern brt_scan_hook brt_EFG_scanf_hook __asm__("___EFG_scanf");
}
