/* Checks brimrt's math results against the host C library, natively.
 *
 *   math_compare IN COUNT NAME...
 *
 * IN holds what math_values computed on the shared arguments. A function
 * with a bound of 0 must give exactly the host's result (the host's exact
 * functions and correctly rounded square root); any other function is
 * measured in ulps against the host's long double function, which is
 * accurate far beyond double, so the error is brimrt's own. Everywhere,
 * a NaN must be a NaN, an infinity or zero of the host's result must be
 * the same infinity or zero (sign included) up to the bound. Prints the
 * largest error of each function and fails if any passes its bound. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "math_cases.h"

/* One row per testable function. The kind selects the signature that check casts to and the number
   of 8-byte words it reads per argument set; dom gives the ranges of the first two arguments, and
   bound is the largest error accepted, in ulps. */
struct fn {
    const char *name;
    enum kind kind;
    struct domain dom[2];
    double bound;
};

/* math_values expands the same MATH_FUNCTIONS list with its own ENTRY, so both programs agree on
   names, kinds and domains. Only this side keeps the bound. */
#define ENTRY(name, kind, d1, d2, bound) { #name, kind, { d1, d2 }, bound },
static const struct fn fns[] = { MATH_FUNCTIONS(ENTRY) };

/* Correctly rounded square roots (sqrtsd, sqrtss: this file is built for
 * SSE arithmetic). */
static double exact_sqrt(double x) { return __builtin_sqrt(x); }
static float exact_sqrtf(float x) { return __builtin_sqrtf(x); }
/* When x > y is false, NaN operands included, this yields 0, and check then takes the host's
   result as the reference instead. */
static long double fdim_l(long double x, long double y) { return x > y ? x - y : 0; }

/* Both pointers are untyped; the kind in the matching fn row decides the casts, so a row here must
   agree with that kind. Precise functions take and return long double even for the float entries. */
struct ref {
    const char *name;
    void *precise;   /* long double reference, or 0 for an exact one */
    void *host;      /* the host's function of the same type */
};

#define R(n, l) { #n, (void *)(l), (void *)(n) }
/* A name must appear both here and in fns, or main refuses it. The two square roots are written
   out because their host side is the wrapper above, not the library function that R would take. */
static const struct ref refs[] = {
    R(sin, sinl), R(cos, cosl), R(tan, tanl), R(asin, asinl), R(acos, acosl),
    R(atan, atanl), R(atan2, atan2l), R(exp, expl), R(exp2, exp2l), R(expm1, expm1l),
    R(log, logl), R(log2, log2l), R(log10, log10l), R(log1p, log1pl), R(pow, powl),
    R(sinh, sinhl), R(cosh, coshl), R(tanh, tanhl), R(asinh, asinhl), R(acosh, acoshl),
    R(atanh, atanhl), R(cbrt, cbrtl), R(hypot, hypotl), R(erf, erfl), R(erfc, erfcl),
    R(tgamma, tgammal), R(lgamma, lgammal), { "sqrt", 0, (void *)exact_sqrt },
    R(fabs, 0), R(floor, 0), R(ceil, 0), R(trunc, 0), R(round, 0), R(rint, 0),
    R(nearbyint, 0), R(logb, 0), R(fmod, 0), R(remainder, 0), R(copysign, 0),
    R(fmin, 0), R(fmax, 0), R(fdim, fdim_l), R(nextafter, 0), R(fma, 0), R(ldexp, 0),
    R(scalbn, 0), R(frexp, 0), R(modf, 0), R(ilogb, 0), R(lrint, 0), R(lround, 0),
    R(llrint, 0), R(llround, 0),
    R(sinf, sinl), R(cosf, cosl), R(tanf, tanl), R(asinf, asinl), R(acosf, acosl),
    R(atanf, atanl), R(atan2f, atan2l), R(expf, expl), R(logf, logl), R(log10f, log10l),
    R(powf, powl), R(sinhf, sinhl), R(coshf, coshl), R(tanhf, tanhl),
    { "sqrtf", 0, (void *)exact_sqrtf }, R(fabsf, 0), R(floorf, 0), R(ceilf, 0), R(fmodf, 0),
    R(fmaf, 0), R(exp2f, exp2l), R(expm1f, expm1l), R(log2f, log2l), R(log1pf, log1pl),
    R(asinhf, asinhl), R(acoshf, acoshl), R(atanhf, atanhl), R(cbrtf, cbrtl), R(hypotf, hypotl),
    R(erff, erfl), R(erfcf, erfcl), R(tgammaf, tgammal), R(lgammaf, lgammal),
    R(roundf, 0), R(truncf, 0), R(rintf, 0),
};

/* Any two NaNs match, whatever their sign or payload. All other values are compared as bytes,
   since == would accept -0 for +0. */
static int same_bits(double a, double b) {
    if (a != a && b != b) return 1;
    return memcmp(&a, &b, 8) == 0;
}

/* |mine - ref| in ulps of the result's format at ref. */
static long double ulp_error(double mine, long double ref, int is_float) {
    int mant = is_float ? 24 : 53, emin = is_float ? -126 : -1022, emax = is_float ? 127 : 1023;
    /* big is the power of two just past the largest finite value, 2^1024 for double. It stands in
       for an infinite result so that the subtraction at the end stays finite: infinity against a
       reference of DBL_MAX differs by 2^971, which is 1 ulp. */
    long double big = ldexpl(1, emax + 1);
    long double m = isinf(mine) ? copysignl(big, mine) : mine;
    /* a reference that rounds to infinity is infinity */
    if (fabsl(ref) >= big - ldexpl(1, emax - mant)) {
        /* The threshold above is the midpoint between the largest finite value and big, where
           rounding to nearest goes to infinity. A result that is not the same infinity is measured
           from big, so DBL_MAX is 1 ulp off. */
        if (isinf(mine) && signbit(mine) == signbit(ref)) return 0;
        ref = copysignl(big, ref);
    }
    if (ref == m) return 0;
    /* ilogbl has no usable exponent for 0, so zero takes the smallest one. Clamping to emin gives
       subnormals their fixed spacing, for double 2^(-1022 - 53 + 1) = 2^-1074; clamping to emax
       covers a reference of big. */
    int e = ref == 0 ? emin : ilogbl(ref);
    if (e < emin) e = emin;
    if (e > emax) e = emax;
    /* The divisor is one ulp at ref. For a double near 1, e is 0 and the ulp 2^-52, so a result of
       1 + 2^-51 against 1 counts as 2. */
    return fabsl(m - ref) / ldexpl(1, e - mant + 1);
}

/* Consumes this function's records from the shared stream and returns 1 if it passes. The file
   carries no names or lengths, so the position left by one call is where the next function's
   results must begin. */
static int check(const struct fn *fn, const struct ref *ref, long count, FILE *in) {
    struct case_gen g;
    struct domain doms[3] = { fn->dom[0], fn->dom[1], fn->dom[0] };
    /* The arguments are not in the file. They are generated again from the same name, kind and
       domains that run in math_values uses, with the first domain serving the third argument too;
       a change on one side alone would pair results with the wrong arguments. */
    case_start(&g, fn->name, fn->kind);
    int is_float = fn->kind == F_F || fn->kind == F_FF || fn->kind == F_FFF;
    long double worst = 0;
    double worst_args[3] = { 0, 0, 0 };
    double worst_mine = 0;
    long double worst_ref = 0;
    long bad_specials = 0, mismatches = 0;
    char first_bad[256] = "";
    for (long i = 0; i < count; ++i) {
        double a[3];
        case_args(&g, doms, (int)i, a);
        int64_t word[2] = { 0, 0 };
        if (fread(&word[0], 8, 1, in) != 1) {
            fprintf(stderr, "%s: results end early\n", fn->name);
            return 0;
        }
        if ((fn->kind == D_FREXP || fn->kind == D_MODF) && fread(&word[1], 8, 1, in) != 1) {
            fprintf(stderr, "%s: results end early\n", fn->name);
            return 0;
        }
        double mine;
        /* For the integer kinds these bits are not a double; those cases compare word[0] directly
           and mine takes no part in the verdict. */
        memcpy(&mine, &word[0], 8);
        double host = 0;
        long double precise = 0;
        int exact_ok = 1;
        switch (fn->kind) {
        case D_D:
            host = ((double (*)(double))ref->host)(a[0]);
            if (ref->precise) precise = ((long double (*)(long double))ref->precise)(a[0]);
            break;
        case D_DD:
            host = ((double (*)(double, double))ref->host)(a[0], a[1]);
            if (ref->precise)
                precise = ((long double (*)(long double, long double))ref->precise)(a[0], a[1]);
            break;
        case D_DDD:
            host = ((double (*)(double, double, double))ref->host)(a[0], a[1], a[2]);
            break;
        case D_DI:
            host = ((double (*)(double, int))ref->host)(a[0], case_int_arg(a[1]));
            break;
        case I_D:
            exact_ok = word[0] == ((int (*)(double))ref->host)(a[0]);
            break;
        case L_D:
            exact_ok = word[0] == ((long (*)(double))ref->host)(a[0]);
            break;
        case LL_D:
            exact_ok = word[0] == ((long long (*)(double))ref->host)(a[0]);
            break;
        case D_FREXP: {
            int e;
            host = frexp(a[0], &e);
            /* C leaves frexp's exponent unspecified for NaN and infinity, so it is compared for
               finite arguments only. */
            exact_ok = (isnan(a[0]) || isinf(a[0]) || word[1] == e);
            break;
        }
        case D_MODF: {
            double ip, mip;
            host = modf(a[0], &ip);
            memcpy(&mip, &word[1], 8);
            exact_ok = same_bits(ip, mip);
            break;
        }
        case F_F:
            host = ((float (*)(float))ref->host)((float)a[0]);
            /* The argument is narrowed to float before the long double call, so the reference is
               evaluated at the very value the float function received. */
            if (ref->precise) precise = ((long double (*)(long double))ref->precise)((float)a[0]);
            break;
        case F_FFF:
            host = ((float (*)(float, float, float))ref->host)((float)a[0], (float)a[1], (float)a[2]);
            break;
        case F_FF:
            host = ((float (*)(float, float))ref->host)((float)a[0], (float)a[1]);
            if (ref->precise)
                precise = ((long double (*)(long double, long double))ref->precise)((float)a[0], (float)a[1]);
            break;
        }
        /* Of two zeros, fmin gives -0 and fmax +0 (the host returns either). */
        if (a[0] == 0 && a[1] == 0 && fn->kind == D_DD && !strcmp(fn->name, "fmin"))
            host = signbit(a[0]) ? a[0] : a[1];
        /* For fmax, -0 remains only when both arguments are -0: with (-0, +0) the second is taken,
           with (+0, -0) the first. */
        if (a[0] == 0 && a[1] == 0 && fn->kind == D_DD && !strcmp(fn->name, "fmax"))
            host = signbit(a[0]) ? a[1] : a[0];
        int integer_kind = fn->kind == I_D || fn->kind == L_D || fn->kind == LL_D;
        long double err = 0;
        int special_bad = 0;
        if (integer_kind) {
            if (!exact_ok) { special_bad = 1; ++mismatches; }
        } else if (!ref->precise) {
            if (!same_bits(mine, host) || !exact_ok) {
                ++mismatches;
                /* ulp_error cannot measure a NaN, so a huge error stands in for it and becomes the
                   worst case reported. */
                err = (isnan(mine) || isnan(host)) ? 1e30L : ulp_error(mine, host, is_float);
                /* The same 0.5 marks a frexp or modf result whose first word matches but whose
                   second does not. */
                if (err == 0) err = 0.5L;   /* a zero of the other sign */
            }
        } else {
            if (isnan(host) != isnan(mine)) special_bad = 1;
            else if ((host == 0 && mine == 0) && signbit(host) != signbit(mine)) special_bad = 1;
            else if (!isnan(mine)) {
                /* A NaN reference would make err a NaN, and err > worst would then be false,
                   hiding the error. The host's result is used for it, as for an infinite or zero
                   reference. */
                if (isnan(precise) || isinf(precise) || precise == 0) precise = host;
                err = ulp_error(mine, precise, is_float);
                /* A finite result next to a host infinity is tolerated within the bound: DBL_MAX
                   is 1 ulp away and passes if the bound is at least 1. */
                if (isinf(host) && !isinf(mine) && err > fn->bound) special_bad = 1;
            }
        }
        if (special_bad) {
            /* The count rises on each bad result, but only the first is formatted. */
            if (!bad_specials++)
                snprintf(first_bad, sizeof first_bad, "(%a, %a, %a) -> %a, host %a",
                         a[0], a[1], a[2], mine, host);
        }
        /* The strict comparison keeps the earliest arguments that reach the largest error. */
        if (err > worst) {
            worst = err;
            memcpy(worst_args, a, sizeof worst_args);
            worst_mine = mine;
            worst_ref = ref->precise ? precise : host;
        }
    }
    /* Integer kinds leave worst at 0 and fail through bad_specials. Plain mismatches fail a
       function only when its bound is 0; otherwise their ulp error decides. */
    int ok = worst <= fn->bound && bad_specials == 0 && (fn->bound > 0 || mismatches == 0);
    printf("%-10s max %.3Lf ulp (bound %g) over %ld arguments", fn->name, worst, fn->bound, count);
    if (worst > 0)
        printf(", at (%a, %a, %a): %a, reference %La", worst_args[0], worst_args[1], worst_args[2],
               worst_mine, worst_ref);
    if (mismatches) printf(", %ld differ", mismatches);
    if (bad_specials) printf(", %ld wrong special results, first %s", bad_specials, first_bad);
    printf("%s\n", ok ? "" : "  FAILED");
    return ok;
}

/* COUNT and the order of the names must be those given to math_values. Exits with 0 if all pass, 1
   if a check fails, and 2 for bad usage, an unreadable file or an unknown name. */
int main(int argc, char **argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: math_compare IN COUNT NAME...\n");
        return 2;
    }
    FILE *in = fopen(argv[1], "rb");
    if (!in) {
        perror(argv[1]);
        return 2;
    }
    long count = atol(argv[2]);
    int failed = 0;
    for (int k = 3; k < argc; ++k) {
        const struct fn *fn = 0;
        const struct ref *ref = 0;
        for (size_t j = 0; j < sizeof fns / sizeof fns[0]; ++j)
            if (strcmp(fns[j].name, argv[k]) == 0) fn = &fns[j];
        for (size_t j = 0; j < sizeof refs / sizeof refs[0]; ++j)
            if (strcmp(refs[j].name, argv[k]) == 0) ref = &refs[j];
        if (!fn || !ref) {
            fprintf(stderr, "unknown function %s\n", argv[k]);
            return 2;
        }
        /* A failure does not stop the loop, so the remaining functions are still reported. */
        if (!check(fn, ref, count, in)) failed = 1;
    }
    return failed;
}
