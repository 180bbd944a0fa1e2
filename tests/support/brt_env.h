// The environment and command-line functions of brimrt.dll, through their
// exported names.
#pragma once
#include <cstddef>

extern "C" {
char *getenv_(const char *);
wchar_t *_wgetenv_(const wchar_t *);
int putenv_(char *);
int _putenv_(char *);
int _wputenv_(wchar_t *);
int __wputenv_(wchar_t *);
int setenv_(const char *, const char *, int);
int _setenv_(const char *, const char *, int);
int _wsetenv_(const wchar_t *, const wchar_t *, int);
int __wsetenv_(const wchar_t *, const wchar_t *, int);
int clearenv_(void);
void __create_wide_environment_(void);
int _bgetcmd_(char *, int);
char *getcmd_(char *);
unsigned char BResLanguage_(void);
__declspec(dllimport) extern char **brt_environ __asm__("_environ");
__declspec(dllimport) extern wchar_t **brt_wenviron __asm__("__wenviron");
}
