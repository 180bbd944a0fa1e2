/* The brimrt side of the differential tests: reads the cases fpconv_gen
 * wrote (with the host C library's results) from standard input, repeats
 * each conversion here and reports every difference. The last line says
 * how many cases passed and failed; the exit code is 1 on any failure.
 *
 * Print cases check sprintf's text, then strtod of that text (bits and
 * ERANGE); every eighth also goes through swprintf and wcstod. Parse
 * cases check strtod, strtof and strtold (bits, end pointer, ERANGE), and
 * every eighth wcstod. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

/* Both counters last for the whole run. passed rises once for a case with no mismatch, while
   failed rises once per mismatch, so one case can add several to it. main sets format from the
   header line, and the print checks read it for every case after that. */
static long passed, failed;
static char format[64];

/* Reads up to n digits, four bits each, stopping early at the terminator. OR-ing 0x20 folds upper
   case, so "3fF" gives 3, 0x3f, then 0x3ff. Characters aren't validated, and past 16 digits the
   top ones shift out. */
static unsigned long long hex_value(const char *s, int n) {
    unsigned long long v = 0;
    for (int i = 0; i < n && s[i]; ++i) {
        char c = s[i];
        v = v << 4 | (unsigned)(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return v;
}

/* Counts every mismatch but prints just the first 25, so a broad breakage still ends with a
   readable summary. */
static void fail(const char *what, const char *input, const char *got, const char *want) {
    if (++failed <= 25) printf("MISMATCH %s [%s]: got [%s] want [%s]\n", what, input, got, want);
}

static unsigned long long bits_of(double d) {
    unsigned long long b;
    memcpy(&b, &d, 8);
    return b;
}

/* Splits a line at tabs into at most n fields. */
static int split(char *line, char **f, int n) {
    int k = 0;
    f[k++] = line;
    /* Tabs become terminators in place, so the fields point into the caller's line and last until
       it is overwritten. Once n fields exist the scan stops, and further tabs stay inside the last
       one. */
    for (char *p = line; *p && k < n; ++p)
        if (*p == '\t') {
            *p = 0;
            f[k++] = p + 1;
        }
    return k;
}

static void widen(wchar_t *w, const char *s) {
    /* The cast keeps bytes above 0x7F from turning into negative values. The terminator is copied
       too, so w needs strlen(s) + 1 elements. */
    while ((*w++ = (unsigned char)*s++) != 0) {}
}

/* Builds an x87 extended value from 20 hex digits: sign and exponent word, then significand.
   Memory order is the reverse, significand first and low byte first, so 1.0,
   "3fff8000000000000000", ends in bytes 80 ff 3f. The long double may take at most the 12 bytes of
   b. */
static long double long_value(const char *hex) {
    unsigned char b[12] = {0};
    unsigned se = (unsigned)hex_value(hex, 4);
    unsigned long long m = hex_value(hex + 4, 16);
    memcpy(b, &m, 8);
    b[8] = (unsigned char)se;
    b[9] = (unsigned char)(se >> 8);
    long double v;
    memcpy(&v, b, sizeof v);
    return v;
}

/* Long doubles: the text, then strtold of it. */
static void check_print_long(char **f) {
    long double v = long_value(f[0]);
    static char got[12000];
    int n = sprintf(got, format, v);
    int ok = !strcmp(got, f[1]) && n == (int)strlen(f[1]);
    if (!ok) fail(format, f[0], got, f[1]);
    long double want = f[2][0] == '=' ? v : long_value(f[2]);
    errno = 0;
    char *end;
    /* Parses the expected text rather than got, so a sprintf mismatch doesn't also upset the
       strtold check. */
    long double back = strtold(f[1], &end);
    int erange = errno == ERANGE;
    /* Ten bytes hold the value; the rest of a long double is padding with no defined content. */
    if (memcmp(&back, &want, 10) || (*end && *end != ' ') || erange != (f[3][0] == '1')) {
        fail("strtold", f[1], "(differs)", f[2]);
        ok = 0;
    }
    if (ok) ++passed;
}

static void check_print(char *line, long index) {
    char *f[4];
    if (split(line, f, 4) != 4) {
        fail("malformed line", line, "", "");
        return;
    }
    if (strchr(format, 'L')) {
        check_print_long(f);
        return;
    }
    double v;
    unsigned long long bits = hex_value(f[0], 16);
    /* Copying the bits keeps the sign of zero and subnormals exactly as the generator wrote them. */
    memcpy(&v, &bits, 8);
    char got[4096];
    int n = sprintf(got, format, v);
    int ok = !strcmp(got, f[1]) && n == (int)strlen(f[1]);
    if (!ok) fail(format, f[0], got, f[1]);
    /* Index starts at 0, so even a one-case run exercises the wide functions. */
    if (index % 8 == 0) {
        wchar_t wfmt[64], wgot[4096], wwant[4096];
        widen(wfmt, format);
        widen(wwant, f[1]);
        swprintf(wgot, 4096, wfmt, v);
        if (wcscmp(wgot, wwant)) {
            char narrow[4096];
            int i = 0;
            for (; wgot[i] && i < 4095; ++i) narrow[i] = (char)wgot[i];
            narrow[i] = 0;
            fail("swprintf", f[0], narrow, f[1]);
            ok = 0;
        }
    }
    unsigned long long want = f[2][0] == '=' ? bits : hex_value(f[2], 16);
    /* strtod sets errno on a range error but doesn't clear it on success, so a stale ERANGE would
       be taken for this call's. */
    errno = 0;
    char *end;
    double back = strtod(f[1], &end);
    int erange = errno == ERANGE;
    /* A left-justified text ends in spaces, where strtod stops. */
    if (bits_of(back) != want || (*end && *end != ' ') || erange != (f[3][0] == '1')) {
        char g[64], w[64];
        /* Prints the 64 bits as two halves, relying on a 32-bit unsigned long to cut off the upper
           one: 1.5 shows as 3ff8000000000000. */
        sprintf(g, "%08lx%08lx erange %d", (unsigned long)(bits_of(back) >> 32), (unsigned long)bits_of(back), erange);
        sprintf(w, "%08lx%08lx erange %c", (unsigned long)(want >> 32), (unsigned long)want, f[3][0]);
        fail("strtod", f[1], g, w);
        ok = 0;
    }
    if (index % 8 == 0) {
        wchar_t wtext[4096], *wend;
        widen(wtext, f[1]);
        double wback = wcstod(wtext, &wend);
        if (bits_of(wback) != want || (*wend && *wend != ' ')) {
            fail("wcstod", f[1], "(differs)", f[2]);
            ok = 0;
        }
    }
    if (ok) ++passed;
}

/* "nan0"/"nan1" or hex bits against a value's bytes. */
static int same_bits(const char *want, const void *value, int size) {
    unsigned char b[16];
    memcpy(b, value, size);
    /* The sign is the top bit of the last value byte, which is byte 9 for a long double. */
    int sign = b[size == 10 ? 9 : size - 1] >> 7;
    if (!strncmp(want, "nan", 3)) {
        int nan;
        if (size == 4) {
            unsigned long u;
            memcpy(&u, b, 4);
            nan = (u & 0x7F800000ul) == 0x7F800000ul && (u & 0x7FFFFF);
        } else if (size == 8) {
            unsigned long long u;
            memcpy(&u, b, 8);
            nan = (u & 0x7FF0000000000000ull) == 0x7FF0000000000000ull && (u & 0xFFFFFFFFFFFFFull);
        } else {
            unsigned long long m;
            memcpy(&m, b, 8);
            /* The shift drops the explicit integer bit. Infinity has a significand of 1 << 63,
               which becomes 0 and so isn't taken for a NaN. */
            nan = ((b[8] | b[9] << 8) & 0x7FFF) == 0x7FFF && (m << 1);
        }
        return nan && sign == want[3] - '0';
    }
    if (size == 10) {
        unsigned long long m;
        memcpy(&m, b, 8);
        return (unsigned)(b[8] | b[9] << 8) == hex_value(want, 4) && m == hex_value(want + 4, 16);
    }
    unsigned long long u = 0;
    /* u starts at zero and the low bytes come first, so a 4-byte float compares directly with its
       8 hex digits. */
    memcpy(&u, b, size);
    return u == hex_value(want, size * 2);
}

/* Fields are the text, the double, float and long double results, one end offset shared by all the
   parsers, then three ERANGE flags in the same order as the results. */
static void check_parse(char *line, long index) {
    char *f[8];
    if (split(line, f, 8) != 8) {
        fail("malformed line", line, "", "");
        return;
    }
    const char *s = f[0];
    int want_end = atoi(f[4]);
    int ok = 1;
    char *end;
    errno = 0;
    double d = strtod(s, &end);
    int ed = errno == ERANGE;
    char info[128];
    if (!same_bits(f[1], &d, 8) || end - s != want_end || ed != (f[5][0] == '1')) {
        sprintf(info, "%08lx%08lx end %d erange %d", (unsigned long)(bits_of(d) >> 32), (unsigned long)bits_of(d),
                (int)(end - s), ed);
        fail("strtod", s, info, f[1]);
        ok = 0;
    }
    errno = 0;
    float fl = strtof(s, &end);
    int ef = errno == ERANGE;
    if (!same_bits(f[2], &fl, 4) || end - s != want_end || ef != (f[6][0] == '1')) {
        unsigned long u;
        memcpy(&u, &fl, 4);
        sprintf(info, "%08lx end %d erange %d", u, (int)(end - s), ef);
        fail("strtof", s, info, f[2]);
        ok = 0;
    }
    errno = 0;
    long double ld = strtold(s, &end);
    int el = errno == ERANGE;
    if (!same_bits(f[3], &ld, 10) || end - s != want_end || el != (f[7][0] == '1')) {
        unsigned char b[12];
        memcpy(b, &ld, 10);
        unsigned long long m;
        memcpy(&m, b, 8);
        sprintf(info, "%04x%08lx%08lx end %d erange %d", b[8] | b[9] << 8, (unsigned long)(m >> 32), (unsigned long)m,
                (int)(end - s), el);
        fail("strtold", s, info, f[3]);
        ok = 0;
    }
    if (index % 8 == 0) {
        static wchar_t w[8192];
        wchar_t *wend;
        widen(w, s);
        double wd = wcstod(w, &wend);
        /* widen maps each byte to one wchar_t, so the byte offset in want_end holds for the wide
           text too. */
        if (!same_bits(f[1], &wd, 8) || wend - w != want_end) {
            fail("wcstod", s, "(differs)", f[1]);
            ok = 0;
        }
    }
    if (ok) ++passed;
}

int main(void) {
    static char buf[1 << 16];
    static char line[32768];
    size_t have = 0, used = 0;
    int len = 0, mode = 0; /* 1 print, 2 parse */
    long index = 0;
    for (;;) {
        if (used == have) {
            have = fread(buf, 1, sizeof buf, stdin);
            used = 0;
            if (have == 0) break;
        }
        char c = buf[used++];
        if (c != '\n') {
            /* len carries over between reads, so a line may span two buffers. Characters beyond
               32767 are dropped, leaving room for the terminator. */
            if (len < (int)sizeof line - 1) line[len++] = c;
            continue;
        }
        line[len] = 0;
        len = 0;
        if (mode == 0) {
            if (!strncmp(line, "print ", 6)) {
                mode = 1;
                /* format is static and so starts zeroed; copying at most 63 characters leaves its
                   last byte as the terminator. */
                strncpy(format, line + 6, sizeof format - 1);
            } else if (!strcmp(line, "parse")) {
                mode = 2;
            } else {
                printf("unknown header [%s]\n", line);
                return 2;
            }
            continue;
        }
        if (mode == 1) check_print(line, index++);
        else check_parse(line, index++);
    }
    /* Without this, empty input or a lone header would count as a clean run. Exit code 2 keeps
       unusable input apart from mismatches, which give 1. */
    if (mode == 0 || index == 0) {
        printf("no cases read\n");
        return 2;
    }
    printf("%s%s: %ld passed, %ld failed\n", mode == 1 ? "print " : "parse", mode == 1 ? format : "", passed, failed);
    return failed ? 1 : 0;
}
