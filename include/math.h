/* Mathematical functions. The double functions are within one ulp of the
 * exact result (the exact ones such as floor, fmod and sqrt are correctly
 * rounded); the float forms round the double computation once more.
 *
 * Errors are reported through errno (math_errhandling is MATH_ERRNO): EDOM
 * for an argument outside the domain (the result is a NaN), ERANGE for a
 * result that overflows (the result is +-HUGE_VAL) or underflows to zero,
 * and for a pole (log(0), pow(0, -1), ...).
 *
 * The long double forms of the exact functions (floorl, fmodl, sqrtl,
 * ldexpl, frexpl, modfl, nextafterl, llrintl, copysignl, fminl, ...) work
 * on the full 80-bit value; the other long double forms (sinl, expl, powl, ...) are the double
 * functions under other names: their arguments are rounded to double and
 * their results are only as accurate as double ones. */
#ifndef _MATH_H_INCLUDED
#define _MATH_H_INCLUDED
#include <_brt_begin.h>

/* (not in the unit tests' view, where every declaration has C++
 * linkage: see <_brt.h>) */
#if defined(__cplusplus) && !defined(__BRIMRT_TEST_VIEW__)
extern "C" {
#endif

#ifndef HUGE_VAL
#define HUGE_VAL __builtin_huge_val()
#endif
#define HUGE_VALF __builtin_huge_valf()
#define HUGE_VALL __builtin_huge_vall()
#define INFINITY  __builtin_inff()
#define NAN       __builtin_nanf("")

/* Expressions are evaluated in the coprocessor's 80-bit format. */
typedef long double float_t;
typedef long double double_t;

#define FP_NAN       0
#define FP_INFINITE  1
#define FP_ZERO      2
#define FP_SUBNORMAL 3
#define FP_NORMAL    4

#define FP_ILOGB0   (-2147483647 - 1)
#define FP_ILOGBNAN (-2147483647 - 1)

#define MATH_ERRNO       1
#define MATH_ERREXCEPT   2
#define math_errhandling MATH_ERRNO

#define fpclassify(x) __builtin_fpclassify(FP_NAN, FP_INFINITE, FP_NORMAL, FP_SUBNORMAL, FP_ZERO, x)
#define isnan(x)      __builtin_isnan(x)
#define isinf(x)      __builtin_isinf(x)
#define isfinite(x)   __builtin_isfinite(x)
#define isnormal(x)   __builtin_isnormal(x)
#define signbit(x)    __builtin_signbit(x)
#define isgreater(x, y)      __builtin_isgreater(x, y)
#define isgreaterequal(x, y) __builtin_isgreaterequal(x, y)
#define isless(x, y)         __builtin_isless(x, y)
#define islessequal(x, y)    __builtin_islessequal(x, y)
#define islessgreater(x, y)  __builtin_islessgreater(x, y)
#define isunordered(x, y)    __builtin_isunordered(x, y)

#if defined(_USE_MATH_DEFINES) || !defined(__STRICT_ANSI__) || defined(_XOPEN_SOURCE) || \
    defined(_GNU_SOURCE) || defined(_DEFAULT_SOURCE) || defined(_BSD_SOURCE)
#define M_E        2.7182818284590452354
#define M_LOG2E    1.4426950408889634074
#define M_LOG10E   0.43429448190325182765
#define M_LN2      0.69314718055994530942
#define M_LN10     2.30258509299404568402
#define M_PI       3.14159265358979323846
#define M_PI_2     1.57079632679489661923
#define M_PI_4     0.78539816339744830962
#define M_1_PI     0.31830988618379067154
#define M_2_PI     0.63661977236758134308
#define M_2_SQRTPI 1.12837916709551257390
#define M_SQRT2    1.41421356237309504880
#define M_SQRT1_2  0.70710678118654752440
#endif

/* The sign of the last lgamma result. */
extern int signgam;

#define _BRT_MATH_FAMILY(name) \
    double name(double); float name##f(float); long double name##l(long double)
#define _BRT_MATH_FAMILY2(name) \
    double name(double, double); float name##f(float, float); \
    long double name##l(long double, long double)

_BRT_MATH_FAMILY(acos);  _BRT_MATH_FAMILY(asin);  _BRT_MATH_FAMILY(atan);
_BRT_MATH_FAMILY2(atan2);
_BRT_MATH_FAMILY(cos);   _BRT_MATH_FAMILY(sin);   _BRT_MATH_FAMILY(tan);
_BRT_MATH_FAMILY(cosh);  _BRT_MATH_FAMILY(sinh);  _BRT_MATH_FAMILY(tanh);
_BRT_MATH_FAMILY(acosh); _BRT_MATH_FAMILY(asinh); _BRT_MATH_FAMILY(atanh);
_BRT_MATH_FAMILY(exp);   _BRT_MATH_FAMILY(exp2);  _BRT_MATH_FAMILY(expm1);
_BRT_MATH_FAMILY(log);   _BRT_MATH_FAMILY(log10); _BRT_MATH_FAMILY(log2);
_BRT_MATH_FAMILY(log1p); _BRT_MATH_FAMILY(logb);
_BRT_MATH_FAMILY2(pow);  _BRT_MATH_FAMILY(sqrt);  _BRT_MATH_FAMILY(cbrt);
_BRT_MATH_FAMILY2(hypot);
_BRT_MATH_FAMILY(erf);   _BRT_MATH_FAMILY(erfc);
_BRT_MATH_FAMILY(tgamma); _BRT_MATH_FAMILY(lgamma);
_BRT_MATH_FAMILY(ceil);  _BRT_MATH_FAMILY(floor); _BRT_MATH_FAMILY(trunc);
_BRT_MATH_FAMILY(round); _BRT_MATH_FAMILY(rint);  _BRT_MATH_FAMILY(nearbyint);
_BRT_MATH_FAMILY(fabs);
_BRT_MATH_FAMILY2(fmod); _BRT_MATH_FAMILY2(remainder);
_BRT_MATH_FAMILY2(copysign); _BRT_MATH_FAMILY2(nextafter);
_BRT_MATH_FAMILY2(fmin); _BRT_MATH_FAMILY2(fmax); _BRT_MATH_FAMILY2(fdim);

double frexp(double, int *);   float frexpf(float, int *);   long double frexpl(long double, int *);
double ldexp(double, int);     float ldexpf(float, int);     long double ldexpl(long double, int);
double scalbn(double, int);    float scalbnf(float, int);    long double scalbnl(long double, int);
double scalbln(double, long);  float scalblnf(float, long);  long double scalblnl(long double, long);
double remquo(double, double, int *);  float remquof(float, float, int *);
long double remquol(long double, long double, int *);
double nexttoward(double, long double);  float nexttowardf(float, long double);
long double nexttowardl(long double, long double);
double modf(double, double *); float modff(float, float *);  long double modfl(long double, long double *);
int ilogb(double);             int ilogbf(float);            int ilogbl(long double);
long lrint(double);            long lrintf(float);           long lrintl(long double);
long long llrint(double);      long long llrintf(float);     long long llrintl(long double);
long lround(double);           long lroundf(float);          long lroundl(long double);
long long llround(double);     long long llroundf(float);    long long llroundl(long double);
double fma(double, double, double);
float fmaf(float, float, float);
long double fmal(long double, long double, long double);
double nan(const char *);      float nanf(const char *);     long double nanl(const char *);

#undef _BRT_MATH_FAMILY
#undef _BRT_MATH_FAMILY2

#if defined(__cplusplus) && !defined(__BRIMRT_TEST_VIEW__)
}
#endif
#include <_brt_end.h>
#endif
