/* The floating-point environment of the x87 coprocessor: exception flags
 * (status word), rounding direction (control word), and the whole
 * environment as the coprocessor stores it. Functions of the SDK's static
 * library; they act on the calling thread's coprocessor. */
#ifndef _FENV_H_INCLUDED
#define _FENV_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>

#define FE_INVALID    0x01
#define FE_DENORMAL   0x02   /* x87 only: an operand was denormal */
#define FE_DIVBYZERO  0x04
#define FE_OVERFLOW   0x08
#define FE_UNDERFLOW  0x10
#define FE_INEXACT    0x20
#define FE_ALL_EXCEPT 0x3F

#define FE_TONEAREST  0x0000
#define FE_DOWNWARD   0x0400
#define FE_UPWARD     0x0800
#define FE_TOWARDZERO 0x0C00

typedef unsigned short fexcept_t;
/* The 28-byte environment that fnstenv stores. */
typedef struct {
    unsigned short __control, __unused1;
    unsigned short __status, __unused2;
    unsigned short __tags, __unused3;
    unsigned long __ip;
    unsigned short __cs, __opcode;
    unsigned long __dp;
    unsigned short __ds, __unused4;
} fenv_t;

_BRT_BEGIN
/* A standard environment: every exception masked and clear, round to
 * nearest, extended precision. */
extern const fenv_t __brt_fe_default_env;
#define FE_DFL_ENV (&__brt_fe_default_env)

_BRT_SDK(int, feclearexcept, (int));
_BRT_SDK(int, fegetexceptflag, (fexcept_t *, int));
_BRT_SDK(int, feraiseexcept, (int));
_BRT_SDK(int, fesetexceptflag, (const fexcept_t *, int));
_BRT_SDK(int, fetestexcept, (int));
_BRT_SDK(int, fegetround, (void));
_BRT_SDK(int, fesetround, (int));
_BRT_SDK(int, fegetenv, (fenv_t *));
_BRT_SDK(int, feholdexcept, (fenv_t *));
_BRT_SDK(int, fesetenv, (const fenv_t *));
_BRT_SDK(int, feupdateenv, (const fenv_t *));
_BRT_END
#include <_brt_end.h>
#endif
