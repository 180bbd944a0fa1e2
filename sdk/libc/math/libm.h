/* Internal interface of the math library.
 *
 * The functions compute in the x87 80-bit format with a 64-bit significand:
 * each public function switches the coprocessor to 64-bit precision and
 * round-to-nearest on entry (the program's default on Windows is 53-bit
 * precision), works in long double, rounds its result to double exactly
 * once with a store to memory and puts the program's control word back.
 * The 11 bits of precision beyond double keep every function within a
 * small fraction of an ulp of correct rounding without double-double
 * arithmetic, and the wide exponent range means no intermediate result
 * overflows or underflows: a result is rounded into the double range
 * (overflow to infinity, gradual underflow) only by that final store. */
#ifndef BRT_LIBM_H
#define BRT_LIBM_H

#include <math.h>
#include <errno.h>
#include <stdint.h>

typedef long double ld;

/* Control word used inside the library: all exceptions masked, 64-bit
 * precision, round to nearest. The caller's infinity-control bit (bit 12,
 * which no coprocessor from the 387 on looks at) is kept: loading a word
 * that changes it costs several times a whole function on current
 * processors, and the start-up sets it. */
#define LIBM_CW 0x037F
#define LIBM_KEPT_BITS 0x1000

static inline unsigned short libm_work_word(unsigned short saved) {
    return (unsigned short)(LIBM_CW | (saved & LIBM_KEPT_BITS));
}

/* On current AMD processors (seen on Zen 4) a function that switches here
 * can cost 5 times its usual time at some code addresses: the time goes
 * to the two fldcw, apparently when a branch of the function is
 * mispredicted (the never-taken skips below, or the loop of cbrt, by
 * aliasing in the predictor) close to an fldcw. Where it strikes depends
 * on the function's own bytes and address, not on its caller. Starting
 * each fldcw on a 64-byte line makes it rare: over 16 placements of the
 * 13 functions of the math benchmark, 1 slow case in 208 against 6
 * without it. Nothing tried cures it at every address: loading the
 * words without the skip branches (cures log, breaks cbrt elsewhere),
 * aligning to 16 or 32 bytes, loading the words from a static table. */
static inline unsigned short libm_enter(void) {
    unsigned short saved, work;
    __asm__ volatile("fnstcw %0" : "=m"(saved) : : "memory");
    work = libm_work_word(saved);
    if (saved != work)
        __asm__ volatile(".p2align 6\n\tfldcw %0" : : "m"(work) : "memory");
    return saved;
}

/* Makes argument V a value produced after the control word is set (the
 * volatile statements keep their order). Without it the compiler may do
 * arithmetic on V, or call a core it knows to be pure, before the switch
 * to 64-bit precision: a memory clobber does not order those. Every value
 * computed from the arguments must come from the laundered V. */
#define LIBM_ARG(v) __asm__ volatile("" : "+t"(v))

/* Puts the caller's control word back. The library's own work leaves
 * only masked flags behind; if the caller runs with an exception
 * unmasked those would fault at its next coprocessor instruction, so they
 * are cleared first. */
static inline void libm_restore(unsigned short saved) {
    if (saved != libm_work_word(saved)) {
        if ((saved & 0x3F) != 0x3F)
            __asm__ volatile("fnclex" : : : "memory");
        __asm__ volatile(".p2align 6\n\tfldcw %0" : : "m"(saved) : "memory");
    }
}

/* The coprocessor's partial remainder of x by y, exact: each fprem
 * (fprem1, the IEEE remainder, when ieee) step removes up to 63 bits of
 * the quotient and leaves C2 set until the reduction is complete. The
 * last status word, whose C0, C3 and C1 hold the quotient's low three
 * bits, goes to *status when status is not null. */
static inline ld libm_partial_remainder(ld x, ld y, int ieee, unsigned short *status) {
    unsigned short sw;
    do {
        if (ieee)
            __asm__("fprem1\n\tfnstsw %0" : "=a"(sw), "+t"(x) : "u"(y));
        else
            __asm__("fprem\n\tfnstsw %0" : "=a"(sw), "+t"(x) : "u"(y));
    } while (sw & 0x400);
    if (status) *status = sw;
    return x;
}

/* Rounds to double by a store (a store rounds to the destination format
 * whatever the precision control says) and loads it back, then restores
 * the control word; the value waits in a register across that switch. */
static inline double libm_leave(unsigned short saved, ld r) {
    double d;
    ld back;
    __asm__ volatile("fstpl %0" : "=m"(d) : "t"(r) : "st");
    __asm__ volatile("fldl %1" : "=t"(back) : "m"(d));
    libm_restore(saved);
    return (double)back;
}

static inline float libm_leave_f(unsigned short saved, ld r) {
    float f;
    ld back;
    __asm__ volatile("fstps %0" : "=m"(f) : "t"(r) : "st");
    __asm__ volatile("flds %1" : "=t"(back) : "m"(f));
    libm_restore(saved);
    return (float)back;
}

/* Bit access. */
static inline uint64_t dbits(double x) {
    union { double d; uint64_t u; } v = { x };
    return v.u;
}
static inline double dfrom(uint64_t u) {
    union { uint64_t u; double d; } v = { u };
    return v.d;
}
static inline uint32_t fbits(float x) {
    union { float f; uint32_t u; } v = { x };
    return v.u;
}
static inline float ffrom(uint32_t u) {
    union { uint32_t u; float f; } v = { u };
    return v.f;
}

/* The 80-bit format: 64-bit significand with an explicit integer bit,
 * then sign and 15-bit exponent (bias 16383). */
typedef union {
    ld v;
    struct { uint64_t m; uint16_t se; } p;
} ldbits;

/* 2^n as a long double, for any n the format holds. */
static inline ld ld_pow2(int n) {
    ldbits b;
    b.p.m = 0x8000000000000000ull;
    b.p.se = (uint16_t)(16383 + n);
    return b.v;
}

/* x with the low bits of its significand cleared, keeping the top KEEP. */
static inline ld ld_trunc_bits(ld x, int keep) {
    ldbits b;
    b.v = x;
    b.p.m &= ~0ull << (64 - keep);
    return b.v;
}

static inline ld ld_sqrt(ld x) {
    __asm__("fsqrt" : "+t"(x));
    return x;
}

static inline ld ld_fabs(ld x) {
    __asm__("fabs" : "+t"(x));
    return x;
}

/* Rounds to an integer in the current mode (nearest inside the library). */
static inline ld ld_rint(ld x) {
    __asm__("frndint" : "+t"(x));
    return x;
}

/* An integral long double as int (fistp in the current rounding mode, so
 * without the mode switches of a C conversion). */
static inline int ld_to_int(ld k) {
    int n;
    __asm__("fistpl %0" : "=m"(n) : "t"(k) : "st");
    return n;
}

/* Errors are reported at the public function's return. */
static inline double libm_edom(void) {
    errno = EDOM;
    return __builtin_nan("");
}

/* A long double value split exactly into hi + lo. */
typedef struct { ld hi, lo; } ld2;

/* hi + lo = a + b exactly, hi the rounded sum. */
static inline ld2 two_sum(ld a, ld b) {
    ld2 r;
    r.hi = a + b;
    ld bb = r.hi - a;
    r.lo = (a - (r.hi - bb)) + (b - bb);
    return r;
}
/* The same when |a| >= |b|. */
static inline ld2 fast_two_sum(ld a, ld b) {
    ld2 r;
    r.hi = a + b;
    r.lo = b - (r.hi - a);
    return r;
}
/* a split into two halves of at most 32 bits (Veltkamp's splitting). */
static inline ld2 split32(ld a) {
    ld c = a * 4294967297.0L;                  /* 2^32 + 1 */
    ld2 r;
    r.hi = c - (c - a);
    r.lo = a - r.hi;
    return r;
}
/* hi + lo = a * b exactly (Dekker's product over the halves). */
static inline ld2 two_prod(ld a, ld b) {
    ld2 sa = split32(a), sb = split32(b);
    ld2 r;
    r.hi = a * b;
    r.lo = ((sa.hi * sb.hi - r.hi) + sa.hi * sb.lo + sa.lo * sb.hi) + sa.lo * sb.lo;
    return r;
}

/* Cores shared between the functions, all in long double. */

/* e^x for |x| below about 11355, relative error below 2^-62. */
ld __libm_exp(ld x);
/* e^(hi + lo), |lo| tiny against hi, same accuracy; for pow and gamma. */
ld __libm_exp2(ld hi, ld lo);
/* e^x - 1 with a small relative error for every x below 11355. */
ld __libm_expm1(ld x);
/* log x for positive finite x. */
ld __libm_log(ld x);
/* log x as hi + lo, relative error near 2^-75, for pow and gamma. */
ld2 __libm_log2(ld x);
/* The same for a double x in [2^-126, 2^127), faster. */
ld2 __libm_log2_fast(double x);
/* The same for x.hi + x.lo, x.hi any positive 80-bit number. */
ld2 __libm_log2x(ld2 x);
/* log(1 + x) for x > -1. */
ld __libm_log1p(ld x);
/* atan x for finite x. */
ld __libm_atan(ld x);
/* sin and cos of r with |r| <= pi/4 (a little more is fine). */
ld __libm_sin_poly(ld r);
ld __libm_cos_poly(ld r);
/* x = n pi/64 + r with |r| <= pi/128 a little over; returns n mod 128. */
int __libm_rem_pi64(double x, ld *r);

#endif
