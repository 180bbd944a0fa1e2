/* A whole program's reading loop: counting the lines, words and bytes of
 * a 1 MiB text file read with getc through a text stream, as wc does.
 * One iteration is one pass over the file (open, read, close). */
#include <stdio.h>
#include <stdlib.h>
#include "bench.h"

#ifdef _WIN32
__declspec(dllimport) int __stdcall DeleteFileA(const char *);
#define delete_file DeleteFileA
#else
#define delete_file remove
#endif

#define MIB (1L << 20)

static const char *text_name = "bench_wordcount.tmp";

struct counts {
    unsigned long lines, words, bytes;
};

static int is_blank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static void count_file(void *ctx, long n) {
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        struct counts c = {0, 0, 0};
        FILE *fp = fopen(text_name, "r");
        if (!fp) exit(1);
        int in_word = 0, ch;
        while ((ch = getc(fp)) != EOF) {
            ++c.bytes;
            if (ch == '\n') ++c.lines;
            if (is_blank(ch)) {
                in_word = 0;
            } else if (!in_word) {
                in_word = 1;
                ++c.words;
            }
        }
        fclose(fp);
        bench_sink += c.lines + c.words + c.bytes;
    }
}

int main(void) {
    /* Words of 1 to 12 letters, lines of about 70 characters. */
    FILE *fp = fopen(text_name, "w");
    if (!fp) {
        bench_write("cannot open a benchmark file\n", 29);
        return 1;
    }
    unsigned seed = 12345;
    long written = 0;
    int column = 0;
    while (written < MIB) {
        seed = seed * 1103515245u + 12345u;
        int len = 1 + (int)(seed >> 16) % 12;
        for (int k = 0; k < len; ++k) putc('a' + (int)((seed >> (k % 16)) % 26), fp);
        column += len + 1;
        written += len + 1;
        if (column > 70) {
            putc('\n', fp);
            column = 0;
        } else {
            putc(' ', fp);
        }
    }
    fclose(fp);

    bench_run("wordcount_getc_1MiB", count_file, 0);

    delete_file(text_name);
    return 0;
}
