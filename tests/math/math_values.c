/* Computes brimrt's results for the differential math tests.
 *
 *   math_values OUT COUNT NAME...
 *
 * writes, for each named function in turn, its results on the COUNT
 * shared arguments to OUT as raw 8-byte values (two of them for frexp and
 * modf); math_compare checks them natively. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <math.h>
#include "math_cases.h"

/* The function pointer is stored untyped; run casts it back according to kind, so a wrong kind in
   the list would call it with the wrong signature. */
struct fn {
    const char *name;
    enum kind kind;
    struct domain dom[2];
    void *f;
};

#define ENTRY(name, kind, d1, d2, bound) { #name, kind, { d1, d2 }, (void *)name },
static const struct fn fns[] = { MATH_FUNCTIONS(ENTRY) };

static double d_of(uint64_t u) { return case_from_bits(u); }

/* Copies 8 bytes whatever p points to, so callers must pass a double or a 64-bit integer. */
static void put(FILE *out, const void *p) {
    fwrite(p, 8, 1, out);
}

/* Appends count records with no header or separator. check in math_compare regenerates the same
   arguments from the same name, kind and domains, so the calls to case_start and case_args must
   stay alike in both. */
static void run(const struct fn *fn, long count, FILE *out) {
    struct case_gen g;
    struct domain doms[3] = { fn->dom[0], fn->dom[1], fn->dom[0] };
    case_start(&g, fn->name, fn->kind);
    for (long i = 0; i < count; ++i) {
        double a[3];
        case_args(&g, doms, (int)i, a);
        /* volatile forces each result through a stored double, so extra precision held in a
           register cannot reach the file. */
        volatile double r = 0;
        int64_t iv = 0, second = 0;
        switch (fn->kind) {
        case D_D: r = ((double (*)(double))fn->f)(a[0]); break;
        case D_DD: r = ((double (*)(double, double))fn->f)(a[0], a[1]); break;
        case D_DDD: r = ((double (*)(double, double, double))fn->f)(a[0], a[1], a[2]); break;
        case D_DI: r = ((double (*)(double, int))fn->f)(a[0], case_int_arg(a[1])); break;
        /* Integer results are widened with their sign to 64 bits, so every kind fills a whole
           8-byte word. */
        case I_D: iv = ((int (*)(double))fn->f)(a[0]); break;
        case L_D: iv = ((long (*)(double))fn->f)(a[0]); break;
        case LL_D: iv = ((long long (*)(double))fn->f)(a[0]); break;
        case D_FREXP: {
            int e = 0;
            r = ((double (*)(double, int *))fn->f)(a[0], &e);
            second = e;
            break;
        }
        case D_MODF: {
            double ip = 0;
            r = ((double (*)(double, double *))fn->f)(a[0], &ip);
            /* modf's integral part travels as raw bits in the second word, which keeps the sign of
               a zero; frexp's exponent travels there as an integer. */
            memcpy(&second, &ip, 8);
            break;
        }
        case F_F: r = ((float (*)(float))fn->f)((float)a[0]); break;
        case F_FF: r = ((float (*)(float, float))fn->f)((float)a[0], (float)a[1]); break;
        case F_FFF:
            r = ((float (*)(float, float, float))fn->f)((float)a[0], (float)a[1], (float)a[2]);
            break;
        }
        if (fn->kind == I_D || fn->kind == L_D || fn->kind == LL_D) {
            put(out, &iv);
        } else {
            /* put takes a pointer to non-volatile data, hence the plain copy of r. */
            double v = r;
            put(out, &v);
            if (fn->kind == D_FREXP || fn->kind == D_MODF)
                put(out, &second);
        }
    }
    (void)d_of;
}

int main(int argc, char **argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: math_values OUT COUNT NAME...\n");
        return 2;
    }
    FILE *out = fopen(argv[1], "wb");
    if (!out) {
        perror(argv[1]);
        return 2;
    }
    static char buffer[1 << 16];
    /* setvbuf has to come before the first write, and the buffer must last until fclose, hence
       static. */
    setvbuf(out, buffer, _IOFBF, sizeof buffer);
    long count = atol(argv[2]);
    for (int k = 3; k < argc; ++k) {
        const struct fn *fn = 0;
        for (size_t j = 0; j < sizeof fns / sizeof fns[0]; ++j)
            if (strcmp(fns[j].name, argv[k]) == 0)
                fn = &fns[j];
        if (!fn) {
            fprintf(stderr, "unknown function %s\n", argv[k]);
            return 2;
        }
        run(fn, count, out);
    }
    /* fclose writes out what is still buffered, so an error in that last write shows only here. */
    if (fclose(out) != 0) {
        perror(argv[1]);
        return 2;
    }
    return 0;
}
