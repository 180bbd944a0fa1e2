/* Shows what a program gets from brimrt at start-up: its arguments, a
 * working heap, and its exit code (the number of arguments). */
#include <malloc.h>
#include <stdlib.h>
#include <string.h>

__declspec(dllimport) int __stdcall WriteFile(void *, const void *, unsigned long, unsigned long *, void *);
__declspec(dllimport) void *__stdcall GetStdHandle(unsigned long);

static void put(const char *s) {
    unsigned long n;
    WriteFile(GetStdHandle((unsigned long)-11), s, strlen(s), &n, 0);
}

static void put_number(unsigned long v) {
    char buf[12], *p = buf + sizeof buf - 1;
    *p = 0;
    do *--p = (char)('0' + v % 10); while (v /= 10);
    put(p);
}

int main(int argc, char **argv) {
    put("program: ");
    put(argv[0]);
    put("\n");
    for (int i = 1; i < argc; ++i) {
        put("argument ");
        put_number((unsigned long)i);
        put(": [");
        put(argv[i]);
        put("]\n");
    }
    /* Copy every argument into one heap block, joined by blanks. */
    size_t total = 1;
    for (int i = 1; i < argc; ++i) total += strlen(argv[i]) + 1;
    char *joined = malloc(total);
    if (!joined) return 255;
    joined[0] = 0;
    char *end = joined;
    for (int i = 1; i < argc; ++i) {
        strcpy(end, argv[i]);
        end += strlen(end);
        if (i + 1 < argc) *end++ = ' ', *end = 0;
    }
    put("joined on the heap: \"");
    put(joined);
    put("\" (block of ");
    put_number(_msize(joined));
    put(" bytes for ");
    put_number(total);
    put(" requested)\n");
    free(joined);
    put("exit code: ");
    put_number((unsigned long)(argc - 1));
    put("\n");
    return argc - 1;
}
