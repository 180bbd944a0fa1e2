/* The float functions: the double function rounded once more. A double
 * within an ulp of the exact result, rounded to float, is within half a
 * float ulp and 2^-29 of it. A result that overflows or underflows only
 * in float gets its ERANGE here. */
#include "libm.h"

static float narrow(double r) {
    volatile float f = (float)r;
    if ((f - f != 0 && r - r == 0) || (f == 0 && r != 0))
        errno = ERANGE;
    return f;
}

#define FLOAT1(name) float name##f(float x) { return narrow(name(x)); }
#define FLOAT2(name) float name##f(float x, float y) { return narrow(name(x, y)); }

FLOAT1(acos) FLOAT1(asin) FLOAT1(atan) FLOAT2(atan2)
FLOAT1(cos) FLOAT1(sin) FLOAT1(tan)
FLOAT1(cosh) FLOAT1(sinh) FLOAT1(tanh)
FLOAT1(acosh) FLOAT1(asinh) FLOAT1(atanh)
FLOAT1(exp) FLOAT1(exp2) FLOAT1(expm1)
FLOAT1(log) FLOAT1(log10) FLOAT1(log2) FLOAT1(log1p) FLOAT1(logb)
FLOAT2(pow) FLOAT1(sqrt) FLOAT1(cbrt) FLOAT2(hypot)
FLOAT1(erf) FLOAT1(erfc) FLOAT1(tgamma) FLOAT1(lgamma)
FLOAT1(ceil) FLOAT1(floor) FLOAT1(trunc) FLOAT1(round) FLOAT1(rint) FLOAT1(nearbyint)
FLOAT1(fabs) FLOAT2(fmod) FLOAT2(remainder) FLOAT2(copysign)
FLOAT2(fmin) FLOAT2(fmax) FLOAT2(fdim)

float frexpf(float x, int *e) { return (float)frexp(x, e); }
float ldexpf(float x, int n) { return narrow(ldexp(x, n)); }
float scalbnf(float x, int n) { return narrow(scalbn(x, n)); }
float modff(float x, float *ip) {
    double i;
    float r = (float)modf(x, &i);
    *ip = (float)i;
    return r;
}
int ilogbf(float x) { return ilogb(x); }
long lrintf(float x) { return lrint(x); }
long long llrintf(float x) { return llrint(x); }
long lroundf(float x) { return lround(x); }
long long llroundf(float x) { return llround(x); }
float nanf(const char *tag) { (void)tag; return __builtin_nanf(""); }

/* Steps in float, not double. */
float nextafterf(float x, float y) {
    if (x != x || y != y) return x + y;
    if (x == y) return y;
    uint32_t u = fbits(x);
    if ((u << 1) == 0)
        u = (fbits(y) & 0x80000000u) | 1;
    else if ((x < y) == !(u >> 31))
        ++u;
    else
        --u;
    uint32_t e = (u >> 23) & 0xFF;
    if (e == 0xFF || e == 0)
        errno = ERANGE;
    return ffrom(u);
}

/* The product of two floats is exact; its sum with z is formed as a
 * rounded 64-bit sum s and its exact error. Rounding s to float gives the
 * right result unless s lies exactly half-way between two floats, and then
 * the error's sign decides: s is moved one 64-bit step towards it. */
float fmaf(float x, float y, float z) {
    if (x - x != 0 || y - y != 0 || z - z != 0 || x == 0 || y == 0 || z == 0)
        return (float)((double)x * y + z);
    unsigned short cw = libm_enter();
    LIBM_ARG(x); LIBM_ARG(y); LIBM_ARG(z);
    ld p = (ld)x * y;
    ld2 s = two_sum(p, z);
    if (s.lo != 0) {
        ldbits b;
        b.v = s.hi;
        int e = (b.p.se & 0x7FFF) - 16383;
        int bits = e >= -126 ? 24 : 24 - (-126 - e);      /* of the float result */
        if (bits >= 1 && bits < 64) {
            uint64_t below = b.p.m & ((1ull << (64 - bits)) - 1);
            if (below == 1ull << (63 - bits)) {            /* a midpoint */
                ld step = ld_pow2(e - 63);
                s.hi += (s.lo > 0) ? step : -step;
            }
        }
    }
    return libm_leave_f(cw, s.hi);
}
