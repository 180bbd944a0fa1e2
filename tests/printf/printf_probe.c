/* Formatted output as a whole program meets it: printf to standard output,
 * fprintf to standard error, wprintf, and the results they give. */
#include <inttypes.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

/* The compiler checks formats by the Microsoft rules, which know ll and
 * I64 but not hh, j, z or t. */
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"

/* 64-bit values as the compiler passes them, through the <inttypes.h>
 * macros and the 64-bit parsers; prints one line per step. */
static int int64_steps(void) {
    int64_t big = INT64_MIN;
    uint64_t ubig = UINT64_MAX;
    int8_t small = -128;
    char buf[96];
    int n = printf("%" PRId64 " %s %d %" PRIu64 " %" PRIx8 "\n", big, "after", 7, ubig, (uint8_t)200);
    printf("%d\n", n);

    int64_t a = 0, b = 0;
    uint64_t u = 0;
    int8_t c = 0;
    char word[8];
    int got = sscanf("-9223372036854775807 w 18446744073709551614 -7 0x7f", "%" SCNd64 "%7s%" SCNu64 "%" SCNd8 "%" SCNi64,
                     &a, word, &u, &c, &b);
    printf("%d %lld %s %llu %d %lld\n", got, a, word, u, c, b);

    char *end;
    intmax_t m = strtoimax("  -123456789012345678x", &end, 10);
    uintmax_t um = strtoumax("ffffffffffffffff", NULL, 16);
    imaxdiv_t d = imaxdiv(-7, 2);
    printf("%jd %c %ju %jd %jd %jd\n", m, *end, um, d.quot, d.rem, imaxabs(big + 1));

    sprintf(buf, "%zu|%td|%hhd|%I64d|%lli", sizeof(buf), (ptrdiff_t)-3, small, (long long)1 << 40, atoll("-42"));
    return printf("%s\n", buf) < 0;
}

int main(int argc, char **argv) {
    const char *what = argc > 1 ? argv[1] : "";
    char buf[32];
    if (!strcmp(what, "std")) {
        int n = printf("x=%d\n", 5);
        int e = fprintf(stderr, "[%-4s|%+.3d]", "ab", 7);
        sprintf(buf, "%d %d", n, e);
        return printf("%s %#o\n", buf, 8) == 9 ? 0 : 1;
    }
    if (!strcmp(what, "wide")) {
        /* Standard output turns wide: byte output is refused afterwards. */
        int n = wprintf(L"%s-%hs %c\n", L"w", "b", L'z');
        int b = printf("lost");
        return n * 10 + b;
    }
    if (!strcmp(what, "simple")) {
        /* Calls the compiler may turn into puts, putchar, fputs or strcpy. */
        printf("plain\n");
        printf("%s\n", "line");
        printf("%c", 'c');
        fprintf(stdout, "-%s", "str");
        sprintf(buf, "%s", "copy");
        return printf(" %s\n", buf) != 6;
    }
    if (!strcmp(what, "bounded")) {
        int n = _bprintf(buf, 5, "%s", "truncated");
        return printf("%s %d\n", buf, n) < 0;
    }
    if (!strcmp(what, "int64")) return int64_steps();
    return 99;
}
