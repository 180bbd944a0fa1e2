/* The long double functions are the double ones: a long double argument
 * is rounded to double first and the result is only as accurate as a
 * double (the header says so). */
#include "libm.h"

#define LONG1(name) long double name##l(long double x) { return name((double)x); }
#define LONG2(name) long double name##l(long double x, long double y) { return name((double)x, (double)y); }

LONG1(acos) LONG1(asin) LONG1(atan) LONG2(atan2)
LONG1(cos) LONG1(sin) LONG1(tan)
LONG1(cosh) LONG1(sinh) LONG1(tanh)
LONG1(acosh) LONG1(asinh) LONG1(atanh)
LONG1(exp) LONG1(exp2) LONG1(expm1)
LONG1(log) LONG1(log10) LONG1(log2) LONG1(log1p) LONG1(logb)
LONG2(pow) LONG1(sqrt) LONG1(cbrt) LONG2(hypot)
LONG1(erf) LONG1(erfc) LONG1(tgamma) LONG1(lgamma)
LONG1(ceil) LONG1(floor) LONG1(trunc) LONG1(round) LONG1(rint) LONG1(nearbyint)
LONG2(fmod) LONG2(remainder) LONG2(copysign) LONG2(nextafter)
LONG2(fmin) LONG2(fmax) LONG2(fdim)

/* These are exact in the 80-bit format itself. */
long double fabsl(long double x) { return ld_fabs(x); }
long double frexpl(long double x, int *e) { return frexp((double)x, e); }
long double ldexpl(long double x, int n) { return ldexp((double)x, n); }
long double scalbnl(long double x, int n) { return scalbn((double)x, n); }
long double modfl(long double x, long double *ip) {
    double i;
    double r = modf((double)x, &i);
    *ip = i;
    return r;
}
int ilogbl(long double x) { return ilogb((double)x); }
long lrintl(long double x) { return lrint((double)x); }
long long llrintl(long double x) { return llrint((double)x); }
long lroundl(long double x) { return lround((double)x); }
long long llroundl(long double x) { return llround((double)x); }
long double fmal(long double x, long double y, long double z) { return fma((double)x, (double)y, (double)z); }
long double nanl(const char *tag) { (void)tag; return __builtin_nanl(""); }
