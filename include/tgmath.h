/* Type-generic math: each name below picks the float, double or long
 * double function of <math.h> from its arguments' types (integer
 * arguments count as double), as C99 says. Only the real functions are
 * generic here: <complex.h> has no complex math functions to pick. */
#ifndef _TGMATH_H_INCLUDED
#define _TGMATH_H_INCLUDED
#include <math.h>

#ifndef __cplusplus
/* Hands the compiler the float, double and long double versions of a function, and the argument
   types select one at compile time. Pasting f and l onto the name builds the outer two. The bare
   name in the middle stays a plain function name because a function-like macro expands only before
   an opening bracket; for the same reason (sin)(x) still calls the double function. <math.h> has
   to be included first, since these macros would otherwise rewrite its prototypes. C++ is left
   out, as it has overloading for this. */
#define __BRT_TG(name, ...) __builtin_tgmath(name##f, name, name##l, __VA_ARGS__)

#define acos(x)          __BRT_TG(acos, x)
#define asin(x)          __BRT_TG(asin, x)
#define atan(x)          __BRT_TG(atan, x)
#define acosh(x)         __BRT_TG(acosh, x)
#define asinh(x)         __BRT_TG(asinh, x)
#define atanh(x)         __BRT_TG(atanh, x)
#define cos(x)           __BRT_TG(cos, x)
#define sin(x)           __BRT_TG(sin, x)
#define tan(x)           __BRT_TG(tan, x)
#define cosh(x)          __BRT_TG(cosh, x)
#define sinh(x)          __BRT_TG(sinh, x)
#define tanh(x)          __BRT_TG(tanh, x)
#define exp(x)           __BRT_TG(exp, x)
#define log(x)           __BRT_TG(log, x)
/* Both arguments take part: pow(2.0f, 3.0f) picks powf, but pow(2.0f, 3) picks pow because the
   integer counts as double. */
#define pow(x, y)        __BRT_TG(pow, x, y)
#define sqrt(x)          __BRT_TG(sqrt, x)
#define fabs(x)          __BRT_TG(fabs, x)
#define atan2(y, x)      __BRT_TG(atan2, y, x)
#define cbrt(x)          __BRT_TG(cbrt, x)
#define ceil(x)          __BRT_TG(ceil, x)
#define copysign(x, y)   __BRT_TG(copysign, x, y)
#define erf(x)           __BRT_TG(erf, x)
#define erfc(x)          __BRT_TG(erfc, x)
#define exp2(x)          __BRT_TG(exp2, x)
#define expm1(x)         __BRT_TG(expm1, x)
#define fdim(x, y)       __BRT_TG(fdim, x, y)
#define floor(x)         __BRT_TG(floor, x)
/* One long double among the three is enough to pick fmal. */
#define fma(x, y, z)     __BRT_TG(fma, x, y, z)
#define fmax(x, y)       __BRT_TG(fmax, x, y)
#define fmin(x, y)       __BRT_TG(fmin, x, y)
#define fmod(x, y)       __BRT_TG(fmod, x, y)
/* e is an int pointer in all three versions, so x alone decides. */
#define frexp(x, e)      __BRT_TG(frexp, x, e)
#define hypot(x, y)      __BRT_TG(hypot, x, y)
#define ilogb(x)         __BRT_TG(ilogb, x)
/* The exponent does not count as a double here: ldexp(1.0f, 3) picks ldexpf and gives 8.0f. */
#define ldexp(x, e)      __BRT_TG(ldexp, x, e)
#define lgamma(x)        __BRT_TG(lgamma, x)
#define llrint(x)        __BRT_TG(llrint, x)
#define llround(x)       __BRT_TG(llround, x)
#define log10(x)         __BRT_TG(log10, x)
#define log1p(x)         __BRT_TG(log1p, x)
#define log2(x)          __BRT_TG(log2, x)
#define logb(x)          __BRT_TG(logb, x)
#define lrint(x)         __BRT_TG(lrint, x)
#define lround(x)        __BRT_TG(lround, x)
#define nearbyint(x)     __BRT_TG(nearbyint, x)
#define nextafter(x, y)  __BRT_TG(nextafter, x, y)
/* y is long double in every version, so it does not widen the choice: nexttoward(1.0f, 2.0L) picks
   nexttowardf. */
#define nexttoward(x, y) __BRT_TG(nexttoward, x, y)
#define remainder(x, y)  __BRT_TG(remainder, x, y)
#define remquo(x, y, q)  __BRT_TG(remquo, x, y, q)
#define rint(x)          __BRT_TG(rint, x)
#define round(x)         __BRT_TG(round, x)
#define scalbn(x, e)     __BRT_TG(scalbn, x, e)
#define scalbln(x, e)    __BRT_TG(scalbln, x, e)
#define tgamma(x)        __BRT_TG(tgamma, x)
#define trunc(x)         __BRT_TG(trunc, x)
#endif

#endif
