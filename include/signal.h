/* Signals. SIGINT and SIGBREAK handlers are shared by the process (the
 * console delivers them); every other handler belongs to its thread.
 * Handlers are one-shot: raising a signal resets its handler to SIG_DFL
 * before calling it. */
#ifndef _SIGNAL_H_INCLUDED
#define _SIGNAL_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>

_BRT_BEGIN

typedef int sig_atomic_t;
typedef void (__cdecl *__sig_func)(int);

#define SIG_IGN ((__sig_func)1)
#define SIG_DFL ((__sig_func)2)
#define SIG_ERR ((__sig_func)3)

#define SIGABRT  1
#define SIGFPE   2
#define SIGILL   3
#define SIGINT   4
#define SIGSEGV  5
#define SIGTERM  6
#define SIGBREAK 7
/* 8 to 10 have no name. */
#define SIGIDIVZ 11  /* integer division by zero */
#define SIGIOVFL 12  /* integer overflow */
#define _SIGMAX  12

/* Floating-point codes, the second argument of a SIGFPE handler. */
#define FPE_INVALID        129
#define FPE_DENORMAL       130
#define FPE_ZERODIVIDE     131
#define FPE_OVERFLOW       132
#define FPE_UNDERFLOW      133
#define FPE_INEXACT        134
#define FPE_SQRTNEG        136
#define FPE_STACKOVERFLOW  138
#define FPE_STACKUNDERFLOW 139
#define FPE_EXPLICITGEN    140
#define FPE_IOVERFLOW      141
#define FPE_LOGERR         142

/* The previous handler, or SIG_ERR (errno EINVAL) for a number outside 1 to 12. */
_BRT_API(__sig_func, signal, (int sig, __sig_func handler));
/* 0, or -1 for a number outside 1 to 12. */
_BRT_API(int, raise, (int sig));
/* Delivers SIGFPE with a floating-point code: 0 when a handler routine was
 * called, -1 when the handler is SIG_IGN, SIG_DFL or SIG_ERR. */
_BRT_API(int, __sigfpe_handler, (int code));

/* Called by the software floating-point routines with a floating-point
 * code; an empty routine unless the program stores __sigfpe_handler. */
typedef int (__cdecl *__fpe_routine)(int code);
_BRT_DATA(__fpe_routine, __FPE_handler);
_BRT_DATA(__fpe_routine, _FPE_handler);

/* The library's exception handler for the calling thread, linked at the
 * head of its exception chain through the caller's two-word registration
 * record (which must stay in place until __DoneExceptionHandler). Threads
 * started by _beginthread get it by themselves; the main thread does not. */
_BRT_API(void, __NewExceptionHandler, (void *record));
_BRT_API(void, __DoneExceptionHandler, (void));

_BRT_API(unsigned int, sleep, (unsigned int seconds));
_BRT_API(void, delay, (unsigned int milliseconds));

_BRT_END

#include <_brt_end.h>
#endif
