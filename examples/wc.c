/* wc: counts the lines, words and bytes of the files named on its command
 * line (standard input without names) and ends with a total line.
 *
 * The files are read in text mode through open and read, so carriage
 * returns are not counted, nor is a Ctrl-Z (which ends one read; the next
 * goes on after it): the byte count is what the program reads. Output goes
 * through write. */
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <string.h>

struct counts {
    unsigned long lines, words, bytes;
};

static void put(int h, const char *s) { write(h, s, strlen(s)); }

/* Right-aligns v in a field of width characters, followed by a blank. */
static void put_number(unsigned long v, int width) {
    char buf[24], *p = buf + sizeof buf;
    *--p = ' ';
    do *--p = (char)('0' + v % 10); while (v /= 10);
    while (buf + sizeof buf - p <= width) *--p = ' ';
    write(1, p, (unsigned)(buf + sizeof buf - p));
}

static void report(const struct counts *c, const char *name) {
    put_number(c->lines, 7);
    put_number(c->words, 7);
    put_number(c->bytes, 7);
    if (name) put(1, name);
    put(1, "\n");
}

static int is_blank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/* Counts what h delivers; 0, or -1 when a read fails. */
static int count(int h, struct counts *c) {
    static char buf[16384];
    int in_word = 0, n;
    while ((n = read(h, buf, sizeof buf)) > 0) {
        c->bytes += (unsigned long)n;
        for (int i = 0; i < n; ++i) {
            unsigned char ch = (unsigned char)buf[i];
            if (ch == '\n') ++c->lines;
            if (is_blank(ch)) {
                in_word = 0;
            } else if (!in_word) {
                in_word = 1;
                ++c->words;
            }
        }
    }
    return n < 0 ? -1 : 0;
}

static void complain(const char *name, const char *what) {
    put(2, "wc: ");
    put(2, name);
    put(2, ": ");
    put(2, what);
    put(2, ": ");
    put(2, strerror(errno));
    put(2, "\n");
}

int main(int argc, char **argv) {
    struct counts total = {0, 0, 0};
    int status = 0;
    if (argc < 2) {
        struct counts c = {0, 0, 0};
        if (count(0, &c) < 0) {
            complain("standard input", "cannot read");
            return 1;
        }
        report(&c, 0);
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        struct counts c = {0, 0, 0};
        int h = open(argv[i], O_RDONLY | O_TEXT);
        if (h < 0) {
            complain(argv[i], "cannot open");
            status = 1;
            continue;
        }
        if (count(h, &c) < 0) {
            complain(argv[i], "cannot read");
            status = 1;
        }
        close(h);
        report(&c, argv[i]);
        total.lines += c.lines;
        total.words += c.words;
        total.bytes += c.bytes;
    }
    report(&total, "total");
    return status;
}
