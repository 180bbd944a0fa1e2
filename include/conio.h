#ifndef _CONIO_H_INCLUDED
#define _CONIO_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>

_BRT_BEGIN
/* Port input and output: the processor's port instructions. Without port
 * access granted by the system they raise the privileged-instruction
 * fault. The inputs return the value read, zero-extended; the outputs
 * write the low byte, word or doubleword of value and return it. */
_BRT_API(unsigned, inp, (unsigned port));
_BRT_API(unsigned, inpw, (unsigned port));
_BRT_API(unsigned long, inpd, (unsigned port));
_BRT_API(unsigned, outp, (unsigned port, unsigned value));
_BRT_API(unsigned, outpw, (unsigned port, unsigned value));
_BRT_API(unsigned long, outpd, (unsigned port, unsigned long value));
_BRT_END

_BRT_BEGIN
/* Direct console input and output: keys and lines from the keyboard and
 * characters to the screen, past streams and handle translation. */
_BRT_DATA(int, _cbyte);
_BRT_API(int, getch, (void));
_BRT_API(int, getche, (void));
_BRT_API(int, ungetch, (int c));
_BRT_API(int, kbhit, (void));
_BRT_API(int, putch, (int c));
_BRT_API(int, cputs, (const char *s));
_BRT_API(char *, cgets, (char *buf));
_BRT_API(int, cprintf, (const char *fmt, ...));
_BRT_API(int, vcprintf, (const char *fmt, __builtin_va_list args));
_BRT_API(int, cscanf, (const char *fmt, ...));
_BRT_API(int, vcscanf, (const char *fmt, __builtin_va_list args));
_BRT_END

#include <_brt_end.h>
#endif
