/* wc: counts the lines, words and bytes of the files named on its command
 * line (standard input without names) and ends with a total line.
 *
 * The files are read in text mode through buffered streams, so carriage
 * returns are not counted and a Ctrl-Z ends a file: the byte count is
 * what the program reads. The table is written with printf, with the
 * average words per line in its last column. */
#include <errno.h>
#include <stdio.h>
#include <string.h>

struct counts {
    unsigned long lines, words, bytes;
};

static void report(const struct counts *c, const char *name) {
    double per_line = c->lines ? (double)c->words / (double)c->lines : 0.0;
    printf("%7lu %7lu %7lu %6.2f %s\n", c->lines, c->words, c->bytes, per_line, name ? name : "");
}

static void complain(const char *name, const char *what) {
    fprintf(stderr, "wc: %s: %s: %s\n", name, what, strerror(errno));
}

static int is_blank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/* Counts what fp delivers; 0, or -1 when reading failed. */
static int count(FILE *fp, struct counts *c) {
    int in_word = 0, ch;
    while ((ch = getc(fp)) != EOF) {
        ++c->bytes;
        if (ch == '\n') ++c->lines;
        if (is_blank(ch)) {
            in_word = 0;
        } else if (!in_word) {
            in_word = 1;
            ++c->words;
        }
    }
    return ferror(fp) ? -1 : 0;
}

int main(int argc, char **argv) {
    struct counts total = {0, 0, 0};
    int status = 0;
    if (argc < 2) {
        struct counts c = {0, 0, 0};
        if (count(stdin, &c) < 0) {
            complain("standard input", "cannot read");
            return 1;
        }
        report(&c, 0);
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        struct counts c = {0, 0, 0};
        FILE *fp = fopen(argv[i], "r");
        if (!fp) {
            complain(argv[i], "cannot open");
            status = 1;
            continue;
        }
        if (count(fp, &c) < 0) {
            complain(argv[i], "cannot read");
            status = 1;
        }
        fclose(fp);
        report(&c, argv[i]);
        total.lines += c.lines;
        total.words += c.words;
        total.bytes += c.bytes;
    }
    report(&total, "total");
    return status;
}
