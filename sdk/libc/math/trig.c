/* sin, cos and tan. __libm_sin_poly and __libm_cos_poly are Taylor
 * polynomials on |r| <= pi/4, to r^19 and r^18 (the first terms left out
 * are below 2^-68 of the result), for callers that reduce by themselves. */
#include "libm.h"
#include "tables.h"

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

/* On the reduced argument, |r| <= pi/128: sin r and cos r - 1 to r^9 and
 * r^8 (the first terms left out are below 2^-66), and the table of
 * sin(k pi/64): sin(k pi/64 + r) = S_k + (S_k (cos r - 1) + C_k sin r),
 * where S_k is 0 wherever the result can come near 0. */
struct sincos { ld s, c; };

static inline struct sincos sincos_reduced(double x) {
    ld r;
    int n = __libm_rem_pi64(x, &r);
    ld z = r * r;
    ld sr = r + r * z * (-1 / 6.0L + z * (1 / 120.0L + z * (-1 / 5040.0L + z * (1 / 362880.0L))));
    ld cr = z * (-0.5L + z * (1 / 24.0L + z * (-1 / 720.0L + z * (1 / 40320.0L))));
    ld sk = __libm_sin_table[n], ck = __libm_sin_table[(n + 32) & 127];
    struct sincos v;
    v.s = sk + (sk * cr + ck * sr);
    v.c = ck + (ck * cr - sk * sr);
    return v;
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
    return libm_leave(cw, sincos_reduced(x).s);
}

double cos(double x) {
    double d;
    if (trig_special(x, &d)) return d;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    return libm_leave(cw, sincos_reduced(x).c);
}

double tan(double x) {
    if (x == 0) return x;                 /* keeps the sign of zero */
    double d;
    if (trig_special(x, &d)) return d;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    struct sincos v = sincos_reduced(x);
    return libm_leave(cw, v.s / v.c);
}
