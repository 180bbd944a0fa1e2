/* Floating-point text through a whole program: sprintf, swprintf, sscanf
 * and swscanf against tables of cases, then printf, wprintf, scanf and
 * wscanf on the standard streams (the test checks what it printed). The
 * first argument says whether the standard streams are used narrow or
 * wide. The last line counts the checks that passed and failed. */
#include <errno.h>
#include <float.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

/* Formats and parses floating-point values through the C library and compares each result with a
   fixed expectation. The table passes run every row twice, first through the narrow call and then
   through the wide one, and hand each outcome to check, which counts it in passed or failed. The
   stream pass at the end only prints what it read and formatted, so it adds nothing to the counts.
   wide_out must be set before the first check, because a mismatch is reported at once on standard
   output. */
static int passed, failed;
static int wide_out; /* standard output is used wide: reports go through wprintf */

static void check(int ok, const char *what, const char *got, const char *want) {
    if (ok) {
        ++passed;
        return;
    }
    ++failed;
    /* A stream takes its orientation from its first use, so a report has to go out through the
       same family of calls as the later stream output. */
    if (wide_out) wprintf(L"MISMATCH %S: got [%S] want [%S]\n", what, got, want);
    else printf("MISMATCH %s: got [%s] want [%s]\n", what, got, want);
}

/* One formatting call with a single double argument. The length of want is also the return value
   expected from the call. */
struct print_case {
    const char *fmt;
    double value;
    const char *want;
};

/* Ties that binary holds exactly go to the even digit: 0.5 gives 0, 1.5 and 2.5 both give 2, and
   1.125 gives 1.12. %g chooses its form from the exponent after rounding: 99.5 to two digits
   becomes 100, whose exponent 2 is not below the precision 2, so the result is 1e+02. */
static const struct print_case print_cases[] = {
    {"%f", 3.14159, "3.141590"},
    {"%e", 3.14159, "3.141590e+00"},
    {"%g", 3.14159, "3.14159"},
    {"%G", 1e-20, "1E-20"},
    {"%E", 123456.0, "1.234560E+05"},
    {"%g", 100000.0, "100000"},
    {"%g", 1000000.0, "1e+06"},
    {"%g", 0.0001, "0.0001"},
    {"%g", 0.00001, "1e-05"},
    {"%#g", 1.0, "1.00000"},
    {"%#g", 0.0, "0.00000"},
    {"%#.0f", 2.0, "2."},
    {"%#.0e", 2.0, "2.e+00"},
    {"%+.0e", 12345.0, "+1e+04"},
    {"%+.0e", -0.0, "-0e+00"},
    {"% f", 1.0, " 1.000000"},
    {"%+f", 0.0, "+0.000000"},
    {"%010f", -1.5, "-01.500000"},
    {"%010g", 2.5, "00000002.5"},
    {"%+012e", 1.0, "+1.000000e+00"},
    {"%-10.2f|", 1.005, "1.00      |"},
    {"%10.3e", 1234.5678, " 1.235e+03"},
    {"%.0f", 0.5, "0"},
    {"%.0f", 1.5, "2"},
    {"%.0f", 2.5, "2"},
    {"%.1f", 0.25, "0.2"},
    {"%.1f", 0.35, "0.3"},   /* 0.35 is a little below 0.35 */
    {"%.2e", 1.125, "1.12e+00"},
    {"%.17g", 0.1, "0.10000000000000001"},
    {"%.17g", DBL_MAX, "1.7976931348623157e+308"},
    {"%.17g", DBL_MIN, "2.2250738585072014e-308"},
    {"%g", 4.9406564584124654e-324, "4.94066e-324"},
    {"%.3f", 999.9996, "1000.000"},
    {"%.2g", 99.5, "1e+02"},
    {"%f", 1e22, "10000000000000000000000.000000"},
    {"%.30f", 0.1, "0.100000000000000005551115123126"},
        /* Past what the buffer holds: the correctly rounded leading digits
     * (36 for f, 33 for e and g), then zeros. */
    {"%.60f", 1e-10, "0.000000000100000000000000003643219731549774158000000000000000"},
    {"%.40e", 0.1, "1.0000000000000000555111512312578300000000e-01"},
    {"%#.40g", 0.1, "0.1000000000000000055511151231257830000000"},
    /* Infinities and NaNs: words, signs, and no zero fill. */
    {"%f", 1.0 / 0.0, "inf"},
    {"%F|", 1.0 / 0.0, "|"}, /* F is a size modifier here and | an unknown letter */
    {"%E", -1.0 / 0.0, "-INF"},
    {"%+g", 1.0 / 0.0, "+inf"},
    {"%08f", -1.0 / 0.0, "    -inf"},
    {"%-6e|", 1.0 / 0.0, "inf   |"},
    {"%G", __builtin_nan(""), "NAN"},
    {"% e", __builtin_nan(""), " nan"},
    {"%e", -__builtin_nan(""), "-nan"},
};

/* Going through unsigned char keeps bytes from 0x80 up from turning into negative values. The
   terminator is copied too, and nothing bounds the copy, so w needs room for strlen(s) + 1
   elements. */
static void widen(wchar_t *w, const char *s) {
    while ((*w++ = (unsigned char)*s++) != 0) {}
}
/* Keeps the low byte of each wide character, which is enough for the ASCII text compared here. The
   loop stops after storing the terminator. */
static void narrow(char *s, const wchar_t *w) {
    while ((*s++ = (char)*w++) != 0) {}
}

static void print_tables(void) {
    int n_bounded;
    char got[512];
    wchar_t wfmt[64], wgot[512];
    for (size_t i = 0; i < sizeof print_cases / sizeof print_cases[0]; ++i) {
        const struct print_case *c = &print_cases[i];
        int n = sprintf(got, c->fmt, c->value);
        /* sprintf returns the length without the terminator, so both the text and the count must
           agree. */
        check(!strcmp(got, c->want) && n == (int)strlen(c->want), c->fmt, got, c->want);
        widen(wfmt, c->fmt);
        /* The limit 512 counts wide characters, not bytes. The result is narrowed back into got so
           that the same want serves both passes. */
        n = swprintf(wgot, 512, wfmt, c->value);
        narrow(got, wgot);
        check(!strcmp(got, c->want) && n == (int)strlen(c->want), "swprintf", got, c->want);
    }
    /* 1e300 in full is 301 digits: 36 of them, correctly rounded, then
     * zeros. */
    char want[512];
    strcpy(want, "100000000000000005250476025520442025");
    /* The zeros overwrite the terminator at index 36, and the strcpy at index 301 puts one back.
       301 - 36 leaves 265 zeros to fill. */
    memset(want + 36, '0', 301 - 36);
    strcpy(want + 301, ".000000");
    sprintf(got, "%f", 1e300);
    check(!strcmp(got, want), "%f of 1e300", got, want);
    /* Several conversions in one call take their arguments in order. */
    sprintf(got, "%d %.2f %s %e %c", 7, 2.5, "x", -1.0, 'z');
    /* The string, the second double and the character come after other arguments, so a conversion
       that took the wrong number of bytes would spoil what follows it. */
    check(!strcmp(got, "7 2.50 x -1.000000e+00 z"), "mixed arguments", got, "7 2.50 x -1.000000e+00 z");
    /* Each star takes an int ahead of the value: 9 and 3 shape 3.14159 into four spaces and 3.142,
       and 6 pads 0.5 on the right. */
    sprintf(got, "%*.*f|%-*g|", 9, 3, 3.14159, 6, 0.5);
    check(!strcmp(got, "    3.142|0.5   |"), "star width and precision", got, "    3.142|0.5   |");
    /* Long runs of zeros are counted, not written: the bounded form keeps
     * the start, and the full text has every zero. */
    n_bounded = _bprintf(got, 12, "%.100000e", 1.0);
    /* A limit of 12 leaves room for 11 characters and the terminator, and the return value is
       those 11. */
    check(!strcmp(got, "1.000000000") && n_bounded == 11, "long zero run", got, "1.000000000");
    {
        /* Static storage keeps about 100 KB off the stack. */
        static char big[100100];
        int n = sprintf(big, "%.100000f", 0.5);
        /* The text is "0." and 100000 decimals, 100002 characters in all, so the last zero is at
           index 100001. */
        check(n == 100002 && big[100001] == '0' && big[1] == '.' && big[2] == '5', "long zero run, whole", "", "");
    }
    /* L takes the compiler's long double. */
    sprintf(got, "%Lf %.20Le %Lg %d", (long double)1.5, 0.1L, 1e-4000L, 42);
    /* 1e-4000 is far below the range of double, so it prints correctly only if the value stays
       extended. The 42 at the end shows that each long double was stepped over by its full size. */
    check(!strcmp(got, "1.500000 1.00000000000000000001e-01 1e-4000 42"), "long double", got,
          "1.500000 1.00000000000000000001e-01 1e-4000 42");
    sprintf(got, "%.25Lg", 1.0L / 3.0L);
    check(!strcmp(got, "0.3333333333333333333423684"), "long double digits", got, "0.3333333333333333333423684");
}

/* One input with a single conversion. want_count is the scan's return value: 1 for a stored item,
   0 when the text does not match, -1 when the input ends first. */
struct scan_case {
    const char *input, *fmt;
    int want_count;
    double want; /* the first item, as a double */
    int want_erange;
};

/* 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one,
   9007199254740992. The two long inputs around 1 differ in the last digit only: the first is an
   exact half and stays at 1.0, the second is just above it and must round up. */
static const struct scan_case scan_cases[] = {
    {"3.25", "%lf", 1, 3.25, 0},
    {"  -1.5e3x", "%lf", 1, -1500.0, 0},
    {".5", "%lf", 1, 0.5, 0},
    {"5.", "%lf", 1, 5.0, 0},
    {"0.1", "%lf", 1, 0.1, 0},
    {"2.2250738585072011e-308", "%lf", 1, 2.2250738585072009e-308, 1},
    {"1e999", "%lf", 1, 1.0 / 0.0, 1},
    {"-1e999", "%le", 1, -1.0 / 0.0, 1},
    {"1e-999", "%lg", 1, 0.0, 1},
    {"9007199254740993", "%lf", 1, 9007199254740992.0, 0},
    {"1.00000000000000011102230246251565404236316680908203125", "%lf", 1, 1.0, 0},
    {"1.00000000000000011102230246251565404236316680908203126", "%lf", 1, 1.0000000000000002, 0},
    {"1ex", "%lf", 0, 0.0, 0},
    {"abc", "%lf", 0, 0.0, 0},
    {"", "%lf", -1, 0.0, 0},
    {"12345", "%3lf", 1, 123.0, 0},
    {"0.3", "%f", 1, (double)0.3f, 0},
    {"1.5 2.5", "%Lf", 1, 1.5, 0}, /* L stores a double, as l does */
};

static void scan_tables(void) {
    char got[128], want[128];
    for (size_t i = 0; i < sizeof scan_cases / sizeof scan_cases[0]; ++i) {
        const struct scan_case *c = &scan_cases[i];
        /* No row expects -7, so a scan that reports an item without storing it shows up as a wrong
           value. */
        double d = -7;
        float f = -7;
        /* Plain %f stores a float and the other formats in the table store a double, so the
           pointer passed has to follow the format. */
        int is_float = !strcmp(c->fmt, "%f");
        errno = 0;
        int n = is_float ? sscanf(c->input, c->fmt, &f) : sscanf(c->input, c->fmt, &d);
        /* errno is read before sprintf runs, since a later library call may change it. */
        int erange = errno == ERANGE;
        double v = is_float ? (double)f : d;
        /* Rows without a stored item skip the value test, because the target still holds -7 while
           the row says 0. */
        int value_ok = c->want_count != 1 || v == c->want;
        sprintf(got, "%d %.17g erange %d", n, v, erange);
        sprintf(want, "%d %.17g erange %d", c->want_count, c->want, c->want_erange);
        check(n == c->want_count && value_ok && erange == c->want_erange, c->input, got, want);
        wchar_t win[128], wfmt[16];
        widen(win, c->input);
        widen(wfmt, c->fmt);
        /* Both targets are reset so that the narrow result cannot pass for the wide one. */
        d = -7;
        f = -7;
        n = is_float ? swscanf(win, wfmt, &f) : swscanf(win, wfmt, &d);
        v = is_float ? (double)f : d;
        value_ok = c->want_count != 1 || v == c->want;
        sprintf(got, "%d %.17g", n, v);
        /* The wide pass compares the count and the value but not errno. */
        check(n == c->want_count && value_ok, "swscanf", got, want);
    }
}

static void parse_functions(void) {
    char got[128];
    char *end;
    /* All six white-space characters come before the sign. 0x1.8p3 is 1.5 * 8 = 12, and parsing
       must stop at the r. */
    static const char text[] = " \t\n\v\f\r-0x1.8p3rest";
    double d = strtod(text, &end);
    sprintf(got, "%g %s", d, end);
    check(!strcmp(got, "-12 rest"), "strtod spaces and hex", got, "-12 rest");
    wchar_t wtext[32], *wend;
    widen(wtext, " 2.5e-1!");
    d = wcstod(wtext, &wend);
    check(d == 0.25 && *wend == '!', "wcstod", "", "0.25 and !");
    check(atof("  1e3xyz") == 1000.0, "atof", "", "1000");
    float f = strtof("16777217", NULL);
    /* 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218, and the even one
       wins. */
    check(f == 16777216.0f, "strtof rounds half to even once", "", "16777216");
    /* 2^-16445 is the smallest subnormal of the 80-bit format. Half of it is a tie with zero, and
       zero is even. */
    check(strtold("0x1p-16445", NULL) > 0 && strtold("0x1p-16446", NULL) == 0, "strtold subnormal", "", "");
    errno = 0;
    d = strtod("-1e400", &end);
    /* An overflowing number is still consumed whole, so end must point at the terminator. */
    check(d == -HUGE_VAL && errno == ERANGE && !*end, "strtod overflow", "", "-HUGE_VAL, ERANGE");
    d = strtod("xyz", &end);
    /* Without a number, end goes back to the start of the text. */
    check(d == 0 && end && !strcmp(end, "xyz"), "strtod no number", end, "xyz");
}

static void standard_streams(int wide) {
    double a, b, c, d;
    float f;
    /* Cleared so that the errno printed below comes from the scan. */
    errno = 0;
    if (!wide) {
        /* The third conversion is the float, so f sits between the doubles here and in the output
           line. */
        int n = scanf("%lf %le %f %lg %lf", &a, &b, &f, &c, &d);
        printf("scanf: %d %g %g %g %g %g errno %s\n", n, a, b, f, c, d, errno == ERANGE ? "ERANGE" : "0");
        /* The fields should read "   3.142", "+1.23e+03 ", "2.00", "-00.0" and "1E-30": the zero
           fill goes after the sign, and # keeps the trailing zeros of %g. */
        printf("printf: [%8.3f] [%-+10.2e] [%#.3g] [%05.1f] [%G]\n", 3.14159, 1234.5, 2.0, -0.0, 1e-30);
    } else {
        int n = wscanf(L"%lf %le %f %lg %lf", &a, &b, &f, &c, &d);
        wprintf(L"wscanf: %d %g %g %g %g %g errno %S\n", n, a, b, f, c, d, errno == ERANGE ? L"ERANGE" : L"0");
        wprintf(L"wprintf: [%8.3f] [%-+10.2e] [%#.3g] [%05.1f] [%G]\n", 3.14159, 1234.5, 2.0, -0.0, 1e-30);
    }
}

int main(int argc, char **argv) {
    /* Sets wide_out and the local flag together, before any check can report. */
    int wide = wide_out = argc > 1 && !strcmp(argv[1], "wide");
    print_tables();
    scan_tables();
    parse_functions();
    standard_streams(wide);
    if (wide) wprintf(L"fpconv_program: %d passed, %d failed\n", passed, failed);
    else printf("fpconv_program: %d passed, %d failed\n", passed, failed);
    /* A failed check also shows in the exit status; the stream lines do not affect it. */
    return failed ? 1 : 0;
}
