/* Sign, neighbours and comparisons: fabs, copysign, nextafter, fmin, fmax,
 * fdim, nan. */
#include "libm.h"

double fabs(double x) { return dfrom(dbits(x) & ~(1ull << 63)); }

double copysign(double x, double y) {
    return dfrom((dbits(x) & ~(1ull << 63)) | (dbits(y) & (1ull << 63)));
}

double nextafter(double x, double y) {
    if (x != x || y != y)
        return x + y;
    if (x == y)
        return y;
    uint64_t u = dbits(x);
    if ((u << 1) == 0)
        u = (dbits(y) & (1ull << 63)) | 1;     /* the smallest subnormal */
    else if ((x < y) == !(u >> 63))
        ++u;
    else
        --u;
    double r = dfrom(u);
    uint64_t e = (u >> 52) & 0x7FF;
    if (e == 0x7FF || e == 0)
        errno = ERANGE;                         /* overflow, or subnormal */
    return r;
}

/* A NaN argument is ignored; of two zeros the minimum is -0, the maximum
 * +0. */
double fmin(double x, double y) {
    if (x != x) return y;
    if (y != y) return x;
    if (x == y) return (dbits(x) >> 63) ? x : y;
    return x < y ? x : y;
}

double fmax(double x, double y) {
    if (x != x) return y;
    if (y != y) return x;
    if (x == y) return (dbits(x) >> 63) ? y : x;
    return x > y ? x : y;
}

double fdim(double x, double y) {
    if (x != x || y != y)
        return x + y;
    if (!(x > y))
        return 0.0;
    unsigned short cw = libm_enter();
    LIBM_ARG(x); LIBM_ARG(y);
    ld d = (ld)x - (ld)y;
    double r = libm_leave(cw, d);
    if (r == __builtin_inf())
        errno = ERANGE;
    return r;
}

double nan(const char *tag) {
    (void)tag;
    return __builtin_nan("");
}
