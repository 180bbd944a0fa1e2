/* The constant tables (tables.c, written by tools/gen_math_tables.py). */
#ifndef BRT_LIBM_TABLES_H
#define BRT_LIBM_TABLES_H
#include "libm.h"

/* Declares the read-only tables behind the math functions; the trigonometric code indexes two of
   them, by multiples of pi/64 and by words of 2/pi. */
extern const ld2 __libm_exp2_table[128];
extern const ld __libm_sin_table[128];

struct log_entry {
    ld inv;          /* near 1 / the bucket's centre, 10 bits */
    ld neg_log_hi;   /* -log(inv) */
    ld neg_log_lo;
};
extern const struct log_entry __libm_log_table[256];

extern const ld __libm_atan_table[17];
/* Most significant word first; the largest double starts at word 30 and reads seven, up to word
   36. */
extern const uint32_t __libm_two_over_pi[48];

struct erfc_piece {
    double lo, hi;
    int inverse;
    ld mid;
    int n;
    ld c[18];
};
extern const struct erfc_piece __libm_erfc_pieces[7];
extern const ld __libm_erf_series[18];
extern const ld __libm_lgamma1_series[40];
extern const ld __libm_lgamma2_series[40];
extern const ld __libm_stirling[12];

#endif
