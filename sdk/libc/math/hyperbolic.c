/* Hyperbolic functions and their inverses, from the exponential and
 * logarithm cores; e^x - 1 and log(1 + x) where a difference would cancel. */
#include "libm.h"


/* r - r is zero for a finite r and NaN for an infinite one; callers return early on infinite or
   NaN arguments. */
static inline double overflow_checked(double r) {
    if (r - r != 0) errno = ERANGE;
    return r;
}

double sinh(double x) {
    if (x == 0) return x;                 /* keeps the sign of zero */
    if (x != x || x - x != 0) return x + x;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld a = ld_fabs(x), s;
    /* For small a, e^a and e^-a nearly cancel; with m = e^a - 1, sinh a is half of m + m/(m + 1),
       which only adds. */
    if (a < 1) {
        ld m = __libm_expm1(a);
        s = (m + m / (m + 1)) * 0.5L;
    } else {
        ld e = __libm_exp(a);
        s = (e - 1 / e) * 0.5L;
    }
    return overflow_checked(libm_leave(cw, x < 0 ? -s : s));
}

double cosh(double x) {
    if (x != x) return x + x;
    if (x - x != 0) return __builtin_inf();
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    /* Both terms are positive, so nothing cancels and small x needs no separate branch. */
    ld e = __libm_exp(ld_fabs(x));
    return overflow_checked(libm_leave(cw, (e + 1 / e) * 0.5L));
}

double tanh(double x) {
    if (x == 0) return x;                 /* keeps the sign of zero */
    if (x != x) return x + x;
    if (x - x != 0) return x > 0 ? 1.0 : -1.0;
    /* 1 - tanh 40 is about 2e^-80, far below half an ulp of 1; the cutoff also keeps 2a within the
       core's range. */
    if (__builtin_fabs(x) > 40) return x > 0 ? 1.0 : -1.0;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld a = ld_fabs(x);
    ld m = __libm_expm1(2 * a);
    ld t = m / (m + 2);
    return libm_leave(cw, x < 0 ? -t : t);
}

double asinh(double x) {
    if (x == 0) return x;                 /* keeps the sign of zero */
    if (x != x || x - x != 0) return x + x;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld a = ld_fabs(x), v;
    /* Below 2, sqrt(1 + a^2) - 1 is rewritten as a quotient, so tiny a loses no digits. */
    if (a >= 2)
        v = __libm_log(a + ld_sqrt(a * a + 1));
    else
        v = __libm_log1p(a + a * a / (1 + ld_sqrt(1 + a * a)));
    return libm_leave(cw, x < 0 ? -v : v);
}

double acosh(double x) {
    if (x != x) return x + x;
    if (x < 1) return libm_edom();
    if (x - x != 0) return x;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld a = x, v;
    if (a >= 2) {
        v = __libm_log(a + ld_sqrt(a * a - 1));
    } else {
        /* With t = a - 1, a^2 - 1 equals 2t + t^2; x = 1 gives log1p(0) = 0. */
        ld t = a - 1;
        v = __libm_log1p(t + ld_sqrt(2 * t + t * t));
    }
    return libm_leave(cw, v);
}

double atanh(double x) {
    if (x == 0) return x;                 /* keeps the sign of zero */
    if (x != x) return x + x;
    if (__builtin_fabs(x) > 1) return libm_edom();
    if (__builtin_fabs(x) == 1) {
        errno = ERANGE;
        return x > 0 ? __builtin_inf() : -__builtin_inf();
    }
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld a = ld_fabs(x);
    /* (1 + a)/(1 - a) is 1 + 2a/(1 - a): a = 0.5 gives half of log1p(2), about 0.549. */
    ld v = 0.5L * __libm_log1p(2 * a / (1 - a));
    return libm_leave(cw, x < 0 ? -v : v);
}
