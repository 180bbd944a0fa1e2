/* Shows what a whole program sees of its standard streams; the first
 * argument picks what to do. */
#include <errno.h>
#include <jstring.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void put_hex(FILE *fp, unsigned v) {
    char buf[9];
    int i;
    for (i = 7; i >= 0; --i, v >>= 4) buf[i] = "0123456789abcdef"[v & 15];
    buf[8] = 0;
    fputs(buf, fp);
}

int main(int argc, char **argv) {
    const char *what = argc > 1 ? argv[1] : "";
    if (!strcmp(what, "order")) {
        /* Standard error is unbuffered, standard output waits for exit. */
        fputs("out1 ", stdout);
        fputs("err1 ", stderr);
        puts("out2");
        putc('!', stderr);
        return 3;
    }
    if (!strcmp(what, "state")) {
        /* The buffering that first use chose for redirected streams. */
        putchar('x');
        fputc('y', stderr);
        fputs("\nout ", stdout);
        put_hex(stdout, stdout->flags);
        fputc(' ', stdout);
        put_hex(stdout, stdout->buffer_size);
        fputs("\nerr ", stdout);
        put_hex(stdout, stderr->flags);
        fputc(' ', stdout);
        put_hex(stdout, stderr->buffer_size);
        fputc('\n', stdout);
        return 0;
    }
    if (!strcmp(what, "quick_exit")) {
        /* Output still buffered when _exit ends the process. */
        fputs("kept", stdout);
        _exit(5);
    }
    if (!strcmp(what, "messages")) {
        fopen("no such file.none", "r");
        perror("open");
        perror("");
        errno = EBADF;
        jperror("j");
        /* Standard error is byte-oriented now: wide output fails. */
        _wperror(L"wide");
        return 0;
    }
    if (!strcmp(what, "wide_messages")) {
        errno = ENOENT;
        _wperror(L"wide");
        /* Standard error is wide-oriented now: byte output fails. */
        fputs(fputs("late", stderr) == -1 ? "refused\n" : "written\n", stdout);
        return 0;
    }
    if (!strcmp(what, "echo")) {
        char line[64];
        while (gets(line)) {
            fputs("[", stdout);
            fputs(line, stdout);
            fputs("]", stdout);
            if (!fgets(line, sizeof line, stdin)) break;
            fputs(line, stdout);
        }
        return 0;
    }
    if (!strcmp(what, "tmpfile")) {
        FILE *fp = tmpfile();
        fputs(fp ? "made\n" : "failed\n", stdout);
        fputs("data", fp);
        return 0; /* the file goes at exit */
    }
    return 99;
}
