/* atan, atan2, asin and acos.
 *
 * For |x| <= 1, c = j/16 nearest to x and t = (x - c) / (1 + x c) give
 * atan x = atan c + atan t with |t| <= 1/32, atan t by its series to t^15;
 * above 1, atan x = pi/2 - atan(1/x). asin and acos go through atan with
 * 1 - x^2 formed as (1 - x)(1 + x), exact where it matters. */
#include "libm.h"
#include "tables.h"

static const ld PIO2_HI = 0xC90FDAA22168C235p-63L;
static const ld PIO2_LO = -0xECE675D1FC8F8CBBp-129L;
static const ld PI_HI = 0xC90FDAA22168C235p-62L;
static const ld PI_LO = -0xECE675D1FC8F8CBBp-128L;

ld __libm_atan(ld x) {
    ld a = ld_fabs(x);
    int inverted = a > 1;
    if (inverted) a = 1 / a;
    ld k = ld_rint(a * 16);
    ld c = k * (1 / 16.0L);
    ld t = (a - c) / (1 + a * c);
    ld z = t * t;
    ld s = t + t * z * (-1 / 3.0L + z * (1 / 5.0L + z * (-1 / 7.0L + z * (1 / 9.0L +
           z * (-1 / 11.0L + z * (1 / 13.0L + z * (-1 / 15.0L)))))));
    ld v = __libm_atan_table[ld_to_int(k)] + s;
    if (inverted) v = (PIO2_HI - v) + PIO2_LO;
    return x < 0 ? -v : v;
}

double atan(double x) {
    if (x == 0) return x;                 /* keeps the sign of zero */
    if (x != x) return x + x;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    return libm_leave(cw, __libm_atan(x));
}

double atan2(double y, double x) {
    if (x != x || y != y) return x + y;
    unsigned short cw = libm_enter();
    LIBM_ARG(y); LIBM_ARG(x);
    ld v;
    int yneg = (int)(dbits(y) >> 63), xneg = (int)(dbits(x) >> 63);
    if (y == 0) {
        v = xneg ? PI_HI + PI_LO : 0;
    } else if (x == 0) {
        v = PIO2_HI + PIO2_LO;
    } else if (x - x != 0) {                            /* x infinite */
        if (y - y != 0)
            v = xneg ? 3 * (PIO2_HI / 2) + 3 * (PIO2_LO / 2) : PIO2_HI / 2 + PIO2_LO / 2;
        else
            v = xneg ? PI_HI + PI_LO : 0;
    } else if (y - y != 0) {
        v = PIO2_HI + PIO2_LO;
    } else {
        v = __libm_atan(ld_fabs(y) / ld_fabs(x));
        if (xneg) v = (PI_HI - v) + PI_LO;
    }
    return libm_leave(cw, yneg ? -v : v);
}

double asin(double x) {
    if (x == 0) return x;                 /* keeps the sign of zero */
    if (x != x) return x + x;
    if (!(__builtin_fabs(x) <= 1)) return libm_edom();
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld a = x;
    ld d = ld_sqrt((1 - a) * (1 + a));
    return libm_leave(cw, __libm_atan(a / d));
}

double acos(double x) {
    if (x != x) return x + x;
    if (!(__builtin_fabs(x) <= 1)) return libm_edom();
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld a = x;
    return libm_leave(cw, 2 * __libm_atan(ld_sqrt((1 - a) / (1 + a))));
}
