// The spawn, exec, system, wait and pipe functions of brimrt.dll and the
// inherited-handle entry, through their exported names.
#pragma once
#include <cstddef>

#include "brt_stdio.h"

extern "C" {
int spawnl_(int, const char *, const char *, ...);
int spawnle_(int, const char *, const char *, ...);
int spawnlp_(int, const char *, const char *, ...);
int spawnlpe_(int, const char *, const char *, ...);
int spawnv_(int, const char *, const char *const *);
int spawnve_(int, const char *, const char *const *, const char *const *);
int spawnvp_(int, const char *, const char *const *);
int spawnvpe_(int, const char *, const char *const *, const char *const *);
int _wspawnl_(int, const wchar_t *, const wchar_t *, ...);
int _wspawnle_(int, const wchar_t *, const wchar_t *, ...);
int _wspawnlp_(int, const wchar_t *, const wchar_t *, ...);
int _wspawnv_(int, const wchar_t *, const wchar_t *const *);
int _wspawnve_(int, const wchar_t *, const wchar_t *const *, const wchar_t *const *);
int _wspawnvp_(int, const wchar_t *, const wchar_t *const *);
int system_(const char *);
int _wsystem_(const wchar_t *);
int cwait_(int *, int, int);
int wait_(int *);
int getpid_(void);
int _pipe_(int *, unsigned, int);
BFILE *_popen_(const char *, const char *);
BFILE *_wpopen_(const wchar_t *, const wchar_t *);
int _pclose_(BFILE *);
char *__FormPosixHandleStr_(void);
wchar_t *__wFormPosixHandleStr_(void);
int __ParsePosixHandleStr_(void);
void free_(void *);
__declspec(dllimport) extern int brt_fileinfo __asm__("__fileinfo");
}

enum : int { B_P_WAIT = 0, B_P_NOWAIT = 1, B_P_OVERLAY = 2, B_ENOEXEC = 3, B_E2BIG = 2 };
