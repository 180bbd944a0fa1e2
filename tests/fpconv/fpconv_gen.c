/* The reference side of the differential tests of the floating-point text
 * conversions, built natively against the host C library (whose
 * conversions are exact). It writes test cases with their expected
 * results to standard output, one per line, for fpconv_check to verify
 * under brimrt:
 *
 *   fpconv_gen print FORMAT COUNT SEED
 *       "print FORMAT" first, then per value: its bits in hex, a tab, the
 *       expected text, a tab, and the bits strtod gives for that text (or
 *       "=" when they are the value's own), a tab, 1 when strtod reports
 *       ERANGE for it, else 0. A format with L takes long doubles: their
 *       bits are the sign and exponent word then the significand (20 hex
 *       digits), and strtold is checked instead.
 *   fpconv_gen parse COUNT SEED
 *       "parse" first, then per input: the text, a tab, the bits of
 *       strtod, strtof and strtold (hex, tab-separated), the offset of the
 *       end pointer, and the three ERANGE flags (0 or 1).
 *
 * Where a conversion asks for more significant digits than the work
 * buffer can hold (more than 36 for f, more than 33 for e and g), the
 * expected text is the value's leading digits, correctly rounded, then
 * zeros; those digits come from the host's own %.35e or %.32e.
 */
#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static uint64_t rng_state;
static uint64_t rnd(void) {
    rng_state ^= rng_state >> 12;
    rng_state ^= rng_state << 25;
    rng_state ^= rng_state >> 27;
    return rng_state * 2685821657736338717ull;
}
static double from_bits(uint64_t b) {
    double d;
    memcpy(&d, &b, 8);
    return d;
}
static uint64_t bits_of(double d) {
    uint64_t b;
    memcpy(&b, &d, 8);
    return b;
}

/* A finite double from one of several families. */
static double random_double(void) {
    uint64_t r = rnd();
    switch (r % 8) {
    case 0:
    case 1:
    case 2: { /* any finite bit pattern */
        uint64_t b;
        do b = rnd(); while (((b >> 52) & 0x7FF) == 0x7FF);
        return from_bits(b);
    }
    case 3: /* short decimals scaled by a power of ten */
        return (double)(rnd() % 100000000) * pow(10.0, (int)(rnd() % 61) - 30) * (rnd() & 1 ? -1 : 1);
    case 4: /* binary fractions: exact halves and quarters */
        return ldexp((double)(rnd() % 1000000), -(int)(rnd() % 12));
    case 5: /* moderate magnitudes */
        return ldexp((double)(rnd() >> 11), (int)(rnd() % 120) - 80);
    case 6: /* subnormals */
        return from_bits(rnd() % (1ull << 52));
    default: /* integers of every size */
        return (double)(rnd() >> (rnd() % 64));
    }
}

struct fmt_info {
    char conv;     /* e f g */
    int precision; /* -1 when none */
    int alt, plus, blank;
    int plain; /* no width and no other flags: the capped form can be built */
};

static struct fmt_info parse_fmt(const char *f) {
    struct fmt_info fi = {0, -1, 0, 0, 0, 1};
    const char *p = f + 1;
    for (;; ++p) {
        if (*p == '#') fi.alt = 1;
        else if (*p == '+') fi.plus = 1;
        else if (*p == ' ') fi.blank = 1;
        else if (*p == '-' || *p == '0') fi.plain = 0;
        else break;
    }
    if (*p >= '1' && *p <= '9') fi.plain = 0;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
        fi.precision = 0;
        for (++p; *p >= '0' && *p <= '9'; ++p) fi.precision = fi.precision * 10 + (*p - '0');
    }
    if (*p == 'L') ++p;
    fi.conv = *p;
    return fi;
}

/* The digit at decimal place `place` of the n digits d whose first is at
 * place x; zero outside them. */
static char digit_at(const char *d, int n, int x, int place) {
    int i = x - place;
    return i >= 0 && i < n ? d[i] : '0';
}

/* Leading digits of |v| correctly rounded to n digits, and the place of
 * the first. */
static int leading(long double v, int n, char *d) {
    char buf[64];
    snprintf(buf, sizeof buf, "%.*Le", n - 1, fabsl(v));
    int k = 0;
    for (const char *p = buf; *p && *p != 'e'; ++p)
        if (*p != '.') d[k++] = *p;
    return atoi(strchr(buf, 'e') + 1);
}

static void fixed_text(char *out, const char *d, int n, int x, int frac, int alt) {
    int top = x > 0 ? x : 0;
    for (int place = top; place >= 0; --place) *out++ = digit_at(d, n, x, place);
    if (frac > 0 || alt) *out++ = '.';
    for (int place = -1; place >= -frac; --place) *out++ = digit_at(d, n, x, place);
    *out = 0;
}

static void exp_text(char *out, const char *d, int n, int frac, int x, int alt, char e) {
    *out++ = d[0];
    if (frac > 0 || alt) *out++ = '.';
    for (int i = 1; i <= frac; ++i) *out++ = i < n ? d[i] : '0';
    sprintf(out, "%c%c%02d", e, x < 0 ? '-' : '+', x < 0 ? -x : x);
}

/* The text the contract expects: the host's own, unless it needs more
 * digits than fit. */
static void expected_text(char *out, size_t size, const char *fmt, long double v, int is_long) {
    struct fmt_info fi = parse_fmt(fmt);
    int cap_eg = is_long ? 32 : 33; /* a long double's exponent may take four digits */
    char c = (char)(fi.conv | 0x20);
    int upper = fi.conv != c;
    char d[40];
    static char body[8192];
    int x;
    body[0] = 0;
    if (c == 'f') {
        int p = fi.precision < 0 ? 6 : fi.precision;
        x = leading(v, 36, d);
        if (v == 0 || x + 1 + p <= 36) goto host;
        fixed_text(body, d, 36, x, p, fi.alt);
    } else {
        int P = fi.precision < 0 ? 6 : fi.precision;
        if (c == 'e') {
            if (P + 1 <= cap_eg) goto host;
            x = leading(v, cap_eg, d);
            exp_text(body, d, cap_eg, P, x, fi.alt, upper ? 'E' : 'e');
        } else {
            if (P == 0) P = 1;
            if (P <= cap_eg) goto host;
            x = leading(v, cap_eg, d);
            int n = cap_eg;
            if (P > x && x >= -4) {
                int frac = P - 1 - x;
                if (!fi.alt) {
                    while (n > 1 && n > x + 1 && d[n - 1] == '0') --n;
                    frac = n - x - 1 > 0 ? n - x - 1 : 0;
                }
                fixed_text(body, d, n, x, frac, fi.alt);
            } else {
                int frac = P - 1;
                if (!fi.alt) {
                    while (n > 1 && d[n - 1] == '0') --n;
                    frac = n - 1;
                }
                exp_text(body, d, n, frac, x, fi.alt, upper ? 'E' : 'e');
            }
        }
    }
    if (!fi.plain) {
        fprintf(stderr, "fpconv_gen: %s needs the capped form, which only plain formats get\n", fmt);
        exit(2);
    }
    snprintf(out, size, "%s%s", signbit(v) ? "-" : fi.plus ? "+" : fi.blank ? " " : "", body);
    return;
host:
    if (is_long) snprintf(out, size, fmt, v);
    else snprintf(out, size, fmt, (double)v);
}

/* A finite long double: any exponent, a random significand with its
 * integer bit as the format has it (clear for subnormals). */
static long double random_long_double(void) {
    unsigned char b[16] = {0};
    uint64_t m = rnd();
    unsigned se;
    switch (rnd() % 4) {
    case 0: se = (unsigned)(rnd() % 0x7FFF); break;                 /* anywhere */
    case 1: se = 0x3FFF - 70 + (unsigned)(rnd() % 140); break;      /* moderate */
    case 2: se = 0; break;                                          /* subnormal */
    default: {                                                      /* a double, widened */
        long double v = random_double();
        return v;
    }
    }
    m = se ? m | 1ull << 63 : m & ~(1ull << 63);
    se |= (unsigned)(rnd() & 1) << 15;
    memcpy(b, &m, 8);
    b[8] = (unsigned char)se;
    b[9] = (unsigned char)(se >> 8);
    long double v;
    memcpy(&v, b, sizeof v);
    return v;
}

static void hex_long(char *out, long double v) {
    unsigned char b[16] = {0};
    memcpy(b, &v, 10);
    uint64_t m;
    memcpy(&m, b, 8);
    sprintf(out, "%04x%016llx", b[8] | b[9] << 8, (unsigned long long)m);
}

static void print_mode(const char *fmt, long count) {
    static char text[12000];
    int is_long = strchr(fmt, 'L') != NULL;
    printf("print %s\n", fmt);
    for (long i = 0; i < count; ++i) {
        if (is_long) {
            /* Long doubles: strtold of the text is checked. */
            long double v = random_long_double();
            char hv[32], hb[32];
            expected_text(text, sizeof text, fmt, v, 1);
            errno = 0;
            long double back = strtold(text, NULL);
            int erange = errno == ERANGE;
            hex_long(hv, v);
            hex_long(hb, back);
            printf("%s\t%s\t%s\t%d\n", hv, text, strcmp(hv, hb) ? hb : "=", erange);
            continue;
        }
        double v = random_double();
        expected_text(text, sizeof text, fmt, v, 0);
        errno = 0;
        double back = strtod(text, NULL);
        int erange = errno == ERANGE;
        if (bits_of(back) == bits_of(v)) printf("%016llx\t%s\t=\t%d\n", (unsigned long long)bits_of(v), text, erange);
        else printf("%016llx\t%s\t%016llx\t%d\n", (unsigned long long)bits_of(v), text, (unsigned long long)bits_of(back), erange);
    }
}

/* Inputs for the parser. */
static void random_digits(char *p, int n) {
    for (int i = 0; i < n; ++i) p[i] = (char)('0' + rnd() % 10);
    p[n] = 0;
}

/* The exact decimal text of the point halfway between v and the next
 * double (variants 0 to 2: exactly, a little above, a little below), or of
 * v itself (variants 3 to 5, the same three). */
static void halfway_text(char *out, size_t size, double v, int variant) {
    long double a = v, b = nextafter(v, INFINITY);
    if (isinf(b)) b = a + (a - nextafter(v, 0)); /* 2^1024, past the largest double */
    long double mid = variant >= 3 ? a : (a + b) / 2; /* exact: 64 bits hold 54 */
    variant %= 3;
    char buf[2048];
    snprintf(buf, sizeof buf, "%.780Le", mid);
    /* strip trailing zeros of the mantissa */
    char *e = strchr(buf, 'e');
    char *q = e;
    while (q[-1] == '0') --q;
    char exp[16];
    snprintf(exp, sizeof exp, "%s", e);
    *q = 0;
    switch (variant) {
    case 0: snprintf(out, size, "%s%s", buf, exp); break;            /* exactly halfway */
    case 1: snprintf(out, size, "%s000000001%s", buf, exp); break;  /* just above */
    default: {                                                       /* just below: last digit less one, then nines */
        size_t n = strlen(buf);
        if (buf[n - 1] > '0' && buf[n - 1] != '.') {
            buf[n - 1]--;
            snprintf(out, size, "%s999999999999%s", buf, exp);
        } else {
            snprintf(out, size, "%s%s", buf, exp);
        }
    }
    }
}

static void parse_case(const char *s) {
    char *end;
    errno = 0;
    double d = strtod(s, &end);
    int ed = errno == ERANGE;
    errno = 0;
    float f = strtof(s, NULL);
    int ef = errno == ERANGE;
    errno = 0;
    long double ld = strtold(s, NULL);
    int el = errno == ERANGE;
    uint32_t fb;
    memcpy(&fb, &f, 4);
    unsigned char lb[16] = {0};
    memcpy(lb, &ld, 10);
    uint64_t lm;
    memcpy(&lm, lb, 8);
    unsigned lse = lb[8] | lb[9] << 8;
    /* NaNs compare by class only: their payloads are the library's own. */
    if (isnan(d)) {
        printf("%s\tnan%d\tnan%d\tnan%d\t%d\t%d\t%d\t%d\n", s, signbit(d) ? 1 : 0, signbit(f) ? 1 : 0,
               signbit(ld) ? 1 : 0, (int)(end - s), ed, ef, el);
        return;
    }
    printf("%s\t%016llx\t%08x\t%04x%016llx\t%d\t%d\t%d\t%d\n", s, (unsigned long long)bits_of(d), fb, lse,
           (unsigned long long)lm, (int)(end - s), ed, ef, el);
}

static const char *const fixed_inputs[] = {
    "0", "-0", "+0.0e10", "1", "-1", ".5", "5.", ".", "-.", "e5", "1e", "1e+", "1e-x", "1.5E+3", "1.5e-3x",
    "0x", "0x.", "0xg", "0x1", "0X1P-2", "0x1.8p3", "0x.8p1", "0x1p", "0x1p+", "-0x1.fffffffffffffp1023",
    "0x1.fffffffffffff8p1023", "0x1.ffffffffffffffp1023", "0x1p-1074", "0x1p-1075", "0x1.00000000000008p0",
    "0x1.000000000000080000001p0", "0x0.0000000000001p-1022", "0x123456789abcdef0123p-40",
    "inf", "-INF", "infinity", "Infinity!", "infinit", "nan", "-NaN", "nan()", "nan(abc_123)", "nan(12",
    "nan(a b)", "  \v\f1.25", "\x01" "1", "+-1", "--1", "1.2.3", "1e400", "-1e400", "1e-400",
    "1e-320", "2.4703282292062327e-324", "2.4703282292062328e-324", "4.9406564584124654e-324",
    "2.2250738585072011e-308", "2.2250738585072012e-308", "2.2250738585072014e-308",
    "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308",
    "1.797693134862315807937289714053e308", "1.7976931348623158079372897140530341507993e308",
    "9007199254740993", "9007199254740993.0000000000000000000001", "9007199254740992.9999999999999999999",
    "123456789012345678901234567890", "1e23", "8.98846567431158e307", "3.4028235677973366e38",
    "3.4028235677973367e38", "1.4012984643248171e-45", "7.006492321624085e-46", "7.006492321624086e-46",
    "1.17549435e-38", "0.000000000000000000000000000000000000000000000000000000000000001e60",
    "1000000000000000000000000000000000000000000000000000000000e-50", "1e2147483647", "1e-2147483648",
    "1e99999999999999999999", "0e99999999999", "0.0e-99999999999", "1189731495357231765e4913",
    "1.18973149535723176502e+4932", "1.18973149535723176508e+4932", "3.6451995318824746e-4951",
    "1.8225997659412373e-4951", "1.8225997659412374e-4951", "6.7242062862241870120e-4932",
};

static void parse_mode(long count) {
    static char s[8192];
    printf("parse\n");
    for (size_t i = 0; i < sizeof fixed_inputs / sizeof fixed_inputs[0]; ++i) parse_case(fixed_inputs[i]);
    for (long i = 0; i < count; ++i) {
        uint64_t r = rnd() % 11;
        double v = random_double();
        switch (r) {
        case 0: snprintf(s, sizeof s, "%.17g", v); break;
        case 1: snprintf(s, sizeof s, "%.*e", (int)(rnd() % 25), v); break;
        case 2: halfway_text(s, sizeof s, v, (int)(rnd() % 3)); break;
        case 3: { /* long inputs: up to 1100 digits */
            int n = 1 + (int)(rnd() % 1100);
            s[0] = '0' + (char)(1 + rnd() % 9);
            random_digits(s + 1, n);
            int len = (int)strlen(s);
            snprintf(s + len, sizeof s - len, "e%d", (int)(rnd() % 700) - 350 - n);
            break;
        }
        case 4: { /* near the largest double and the smallest subnormals */
            double base = rnd() & 1 ? DBL_MAX : from_bits(rnd() % 8);
            if (rnd() & 1) base = nextafter(base, 0);
            halfway_text(s, sizeof s, base, (int)(rnd() % 3));
            if (rnd() & 1) snprintf(s, sizeof s, "%.*g", (int)(1 + rnd() % 25), base);
            break;
        }
        case 5: { /* near the smallest normal */
            double base = from_bits((1ull << 52) + (rnd() % 16) - 8);
            if (rnd() & 1) halfway_text(s, sizeof s, base, (int)(rnd() % 3));
            else snprintf(s, sizeof s, "%.*e", (int)(rnd() % 20), base);
            break;
        }
        case 6: snprintf(s, sizeof s, "%a", v); break;
        case 7: { /* digits with a point somewhere and an exponent */
            int n = 1 + (int)(rnd() % 40);
            random_digits(s, n);
            int at = (int)(rnd() % (n + 1));
            memmove(s + at + 1, s + at, n - at + 1);
            s[at] = '.';
            int len = (int)strlen(s);
            snprintf(s + len, sizeof s - len, "e%d", (int)(rnd() % 660) - 330);
            break;
        }
        case 8: snprintf(s, sizeof s, "%.*g", (int)(1 + rnd() % 17), (float)v); break;
        case 9: { /* halfway between two floats, exactly, a little above or below */
            float f = (float)v;
            if (isinf(f)) f = FLT_MAX;
            double mid = ((double)f + (double)nextafterf(f, INFINITY)) / 2;
            if (isinf(nextafterf(f, INFINITY))) mid = (double)f + ((double)f - (double)nextafterf(f, 0)) / 2;
            halfway_text(s, sizeof s, mid, 3 + (int)(rnd() % 3));
            break;
        }
        default: snprintf(s, sizeof s, "%.*Le", (int)(rnd() % 30), (long double)v * 1e10L); break;
        }
        parse_case(s);
    }
}

int main(int argc, char **argv) {
    if (argc == 5 && !strcmp(argv[1], "print")) {
        rng_state = strtoull(argv[4], NULL, 10) | 1;
        print_mode(argv[2], atol(argv[3]));
        return 0;
    }
    if (argc == 4 && !strcmp(argv[1], "parse")) {
        rng_state = strtoull(argv[3], NULL, 10) | 1;
        parse_mode(atol(argv[2]));
        return 0;
    }
    fprintf(stderr, "usage: fpconv_gen print FORMAT COUNT SEED | parse COUNT SEED\n");
    return 2;
}
