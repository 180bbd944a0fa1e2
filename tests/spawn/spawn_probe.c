/* A child program for the spawn, exec and pipe tests; the first argument
 * picks what it does. Reports go to a file named on the command line, so
 * that they do not depend on the standard handles the child was given. */
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

__declspec(dllimport) char *__stdcall GetCommandLineA(void);

static FILE *report_file(const char *name) {
    FILE *f = fopen(name, "w");
    if (!f) exit(98);
    return f;
}

/* The command line as the system gave it, the argument vector and what the
 * program sees of its environment. */
static int report(const char *name, int argc, char **argv) {
    FILE *f = report_file(name);
    int i;
    fprintf(f, "line=%s\n", GetCommandLineA());
    fprintf(f, "argc=%d\n", argc);
    for (i = 0; i < argc; ++i) fprintf(f, "argv[%d]=%s\n", i, argv[i]);
    fprintf(f, "C_FILE_INFO=%s\n", getenv("C_FILE_INFO") ? getenv("C_FILE_INFO") : "(none)");
    for (i = 0; environ[i]; ++i) fprintf(f, "env=%s\n", environ[i]);
    fclose(f);
    return 0;
}

/* For each handle number: whether it is open, its mode, and a write of
 * "x\n" through it (which shows text translation and appending in the
 * file behind it). */
static int handles(const char *name, int argc, char **argv) {
    FILE *f = report_file(name);
    int i;
    for (i = 0; i < argc; ++i) {
        int h = atoi(argv[i]);
        long os = _get_osfhandle(h);
        int wrote = -2, mode = -1;
        if (os != -1) {
            wrote = write(h, "x\n", 2);
            mode = setmode(h, O_BINARY);
            if (mode != -1) setmode(h, mode);
        }
        fprintf(f, "%d:%s:%s:%d\n", h, os == -1 ? "closed" : "open",
                mode == O_TEXT ? "text" : mode == O_BINARY ? "binary" : "-", wrote);
    }
    fprintf(f, "C_FILE_INFO=%s\n", getenv("C_FILE_INFO") ? getenv("C_FILE_INFO") : "(none)");
    fclose(f);
    return 0;
}

/* Standard input to a file, byte for byte. */
static int filter(const char *name) {
    char buf[4096];
    int n, out = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_BINARY, 0x180);
    if (out < 0) return 97;
    setmode(0, O_BINARY);
    while ((n = read(0, buf, sizeof buf)) > 0)
        if (write(out, buf, n) != n) return 96;
    close(out);
    return n < 0 ? 95 : 0;
}

/* A file to standard output, byte for byte. */
static int cat(const char *name) {
    char buf[4096];
    int n, in = open(name, O_RDONLY | O_BINARY);
    if (in < 0) return 97;
    setmode(1, O_BINARY);
    while ((n = read(in, buf, sizeof buf)) > 0)
        if (write(1, buf, n) != n) return 96;
    close(in);
    return n < 0 ? 95 : 0;
}

/* count bytes of a fixed pattern to standard output, in binary. */
static int bytes(long count) {
    static char buf[65536];
    int i;
    setmode(1, O_BINARY);
    for (i = 0; i < (int)sizeof buf; ++i) buf[i] = (char)(i * 7);
    while (count > 0) {
        int n = count < (long)sizeof buf ? (int)count : (int)sizeof buf;
        if (write(1, buf, n) != n) return 96;
        count -= n;
    }
    return 0;
}

int main(int argc, char **argv) {
    const char *what = argc > 1 ? argv[1] : "";
    /* Started without arguments: the report goes to a fixed file. */
    if (argc == 1) return report("noargs.txt", argc, argv);
    if (!strcmp(what, "exit") && argc > 2) return atoi(argv[2]);
    if (!strcmp(what, "report") && argc > 2) return report(argv[2], argc, argv);
    if (!strcmp(what, "handles") && argc > 2) return handles(argv[2], argc - 3, argv + 3);
    if (!strcmp(what, "filter") && argc > 2) return filter(argv[2]);
    if (!strcmp(what, "cat") && argc > 2) return cat(argv[2]);
    if (!strcmp(what, "bytes") && argc > 2) return bytes(atol(argv[2]));
    if (!strcmp(what, "say") && argc > 2) {
        int i;
        for (i = 0; i < 50; ++i) printf("%s\n", argv[2]);
        return 0;
    }
    if (!strcmp(what, "lines")) {
        printf("a\nb\n");
        return 0;
    }
    if (!strcmp(what, "exec") && argc > 3) {
        /* exec of argv[3] with "report argv[2]": this process ends. */
        int r = execl(argv[3], "child", "report", argv[2], NULL);
        printf("exec returned %d errno %d\n", r, errno);
        return 10;
    }
    if (!strcmp(what, "overlay") && argc > 3) {
        int r = spawnl(P_OVERLAY, argv[3], "child", "report", argv[2], NULL);
        printf("overlay returned %d errno %d\n", r, errno);
        return 10;
    }
    if (!strcmp(what, "overlay_fileinfo") && argc > 4) {
        /* Handle 7 on argv[4], passed on through the entry to the program
         * that overlays this one. */
        int h = open(argv[4], O_WRONLY | O_CREAT | O_TRUNC | O_BINARY, 0x180);
        dup2(h, 7);
        close(h);
        _fileinfo = 1;
        spawnl(P_OVERLAY, argv[3], "child", "handles", argv[2], "7", NULL);
        return 10;
    }
    return 99;
}
