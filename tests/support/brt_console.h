// Direct console I/O of brimrt.dll as a test calls it: through its exported names.
#pragma once
#include <cstdarg>

extern "C" {
__declspec(dllimport) extern int brt_cbyte __asm__("__cbyte");
int getch_(void);
int getche_(void);
int ungetch_(int);
int kbhit_(void);
int putch_(int);
int cputs_(const char *);
char *cgets_(char *);
int cprintf_(const char *, ...);
int vcprintf_(const char *, va_list);
int cscanf_(const char *, ...);
int vcscanf_(const char *, va_list);
}
