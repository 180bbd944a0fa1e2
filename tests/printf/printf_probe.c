/* Formatted output as a whole program meets it: printf to standard output,
 * fprintf to standard error, wprintf, and the results they give. */
#include <stdio.h>
#include <string.h>
#include <wchar.h>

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
    return 99;
}
