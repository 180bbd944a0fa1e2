/* Characteristics of the floating types: IEEE single and double, and the
 * x87 80-bit extended format for long double. */
#ifndef _FLOAT_H_INCLUDED
#define _FLOAT_H_INCLUDED
#include <_brt_begin.h>

#define FLT_RADIX       __FLT_RADIX__
#define FLT_ROUNDS      1
#define FLT_EVAL_METHOD __FLT_EVAL_METHOD__
#define DECIMAL_DIG     __DECIMAL_DIG__

#define FLT_MANT_DIG    __FLT_MANT_DIG__
#define FLT_DIG         __FLT_DIG__
#define FLT_MIN_EXP     __FLT_MIN_EXP__
#define FLT_MIN_10_EXP  __FLT_MIN_10_EXP__
#define FLT_MAX_EXP     __FLT_MAX_EXP__
#define FLT_MAX_10_EXP  __FLT_MAX_10_EXP__
#define FLT_MAX         __FLT_MAX__
#define FLT_MIN         __FLT_MIN__
#define FLT_EPSILON     __FLT_EPSILON__
#define FLT_TRUE_MIN    __FLT_DENORM_MIN__
#define FLT_DECIMAL_DIG __FLT_DECIMAL_DIG__
#define FLT_HAS_SUBNORM 1

#define DBL_MANT_DIG    __DBL_MANT_DIG__
#define DBL_DIG         __DBL_DIG__
#define DBL_MIN_EXP     __DBL_MIN_EXP__
#define DBL_MIN_10_EXP  __DBL_MIN_10_EXP__
#define DBL_MAX_EXP     __DBL_MAX_EXP__
#define DBL_MAX_10_EXP  __DBL_MAX_10_EXP__
#define DBL_MAX         __DBL_MAX__
#define DBL_MIN         __DBL_MIN__
#define DBL_EPSILON     __DBL_EPSILON__
#define DBL_TRUE_MIN    __DBL_DENORM_MIN__
#define DBL_DECIMAL_DIG __DBL_DECIMAL_DIG__
#define DBL_HAS_SUBNORM 1

#define LDBL_MANT_DIG    __LDBL_MANT_DIG__
#define LDBL_DIG         __LDBL_DIG__
#define LDBL_MIN_EXP     __LDBL_MIN_EXP__
#define LDBL_MIN_10_EXP  __LDBL_MIN_10_EXP__
#define LDBL_MAX_EXP     __LDBL_MAX_EXP__
#define LDBL_MAX_10_EXP  __LDBL_MAX_10_EXP__
#define LDBL_MAX         __LDBL_MAX__
#define LDBL_MIN         __LDBL_MIN__
#define LDBL_EPSILON     __LDBL_EPSILON__
#define LDBL_TRUE_MIN    __LDBL_DENORM_MIN__
#define LDBL_DECIMAL_DIG __LDBL_DECIMAL_DIG__
#define LDBL_HAS_SUBNORM 1

/* Coprocessor control. The constants are the bits of the coprocessor's
 * control word, which _control87 and _controlfp (the same function) read
 * and change: the bits set in mask take their values from new; a mask of 0
 * only reads. Both return the control word afterwards, or 0 when the
 * program runs without a coprocessor. _fpreset initialises the coprocessor
 * again with the start-up control word (0x127F: every exception masked,
 * 53-bit precision, rounding to nearest). */
#include <_brt.h>

#define MCW_EM          0x003F  /* exception masks */
#define EM_INVALID      0x0001
#define EM_DENORMAL     0x0002
#define EM_ZERODIVIDE   0x0004
#define EM_OVERFLOW     0x0008
#define EM_UNDERFLOW    0x0010
#define EM_PRECISION    0x0020

#define MCW_PC          0x0300  /* precision */
#define PC_24           0x0000
#define PC_53           0x0200
#define PC_64           0x0300

#define MCW_RC          0x0C00  /* rounding */
#define RC_NEAR         0x0000
#define RC_DOWN         0x0400
#define RC_UP           0x0800
#define RC_CHOP         0x0C00

#define MCW_IC          0x1000  /* infinity (only the 8087 and 287 used it) */
#define IC_PROJECTIVE   0x0000
#define IC_AFFINE       0x1000

/* The bits of the coprocessor's status word. */
#define SW_INVALID      0x0001
#define SW_DENORMAL     0x0002
#define SW_ZERODIVIDE   0x0004
#define SW_OVERFLOW     0x0008
#define SW_UNDERFLOW    0x0010
#define SW_INEXACT      0x0020
#define SW_STACKFAULT   0x0040
#define SW_SUMMARY      0x0080
#define SW_C0           0x0100
#define SW_C1           0x0200
#define SW_C2           0x0400
#define SW_TOP          0x3800
#define SW_C3           0x4000
#define SW_BUSY         0x8000

_BRT_BEGIN
_BRT_API(unsigned int, _control87, (unsigned int new_word, unsigned int mask));
_BRT_API(unsigned int, _controlfp, (unsigned int new_word, unsigned int mask));
_BRT_API(void, _fpreset, (void));

/* The coprocessor class found at start-up: 0 none, 2 an 8087 or 287
 * (projective infinity), 3 a 387 or later. The floating-point entries use
 * the coprocessor while _real87 is non-zero. A non-zero _no87 at start-up
 * records no coprocessor. */
_BRT_DATA(unsigned char, _8087);
_BRT_DATA(unsigned char, _real87);
_BRT_DATA(unsigned char, _no87);
_BRT_END

#include <_brt_end.h>
#endif
