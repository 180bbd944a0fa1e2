/* sin, cos and tan on the reduced argument: Taylor polynomials on
 * |r| <= pi/4, to r^19 for sin and r^18 for cos (the first term left out
 * is below 2^-68 of the result). */
#include "libm.h"

ld __libm_sin_poly(ld r) {
    ld z = r * r;
    return r + r * z * (-1 / 6.0L + z * (1 / 120.0L + z * (-1 / 5040.0L + z * (1 / 362880.0L +
           z * (-1 / 39916800.0L + z * (1 / 6227020800.0L + z * (-1 / 1307674368000.0L +
           z * (1 / 355687428096000.0L + z * (-1 / 121645100408832000.0L)))))))));
}

ld __libm_cos_poly(ld r) {
    ld z = r * r;
    return 1 - 0.5L * z + z * z * (1 / 24.0L + z * (-1 / 720.0L + z * (1 / 40320.0L +
           z * (-1 / 3628800.0L + z * (1 / 479001600.0L + z * (-1 / 87178291200.0L +
           z * (1 / 20922789888000.0L + z * (-1 / 6402373705728000.0L))))))));
}

static inline int trig_special(double x, double *r) {
    if (x - x == 0) return 0;
    *r = x != x ? x + x : libm_edom();
    return 1;
}

double sin(double x) {
    if (x == 0) return x;                 /* keeps the sign of zero */
    double d;
    if (trig_special(x, &d)) return d;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld r;
    int n = __libm_rem_pio2(x, &r);
    ld v = (n & 1) ? __libm_cos_poly(r) : __libm_sin_poly(r);
    return libm_leave(cw, (n & 2) ? -v : v);
}

double cos(double x) {
    double d;
    if (trig_special(x, &d)) return d;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld r;
    int n = __libm_rem_pio2(x, &r);
    ld v = (n & 1) ? __libm_sin_poly(r) : __libm_cos_poly(r);
    return libm_leave(cw, ((n + 1) & 2) ? -v : v);
}

double tan(double x) {
    if (x == 0) return x;                 /* keeps the sign of zero */
    double d;
    if (trig_special(x, &d)) return d;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld r;
    int n = __libm_rem_pio2(x, &r);
    ld s = __libm_sin_poly(r), c = __libm_cos_poly(r);
    return libm_leave(cw, (n & 1) ? -c / s : s / c);
}
