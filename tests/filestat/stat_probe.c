/* The file-status interfaces as a C program sees them through the public
 * headers: the record layout, fstat of the standard handles, stat of a
 * name given on the command line, and utime through sys/utime.h. */
#include <io.h>
#include <stddef.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/utime.h>
#include "../programs/probe_out.h"

static void line(const char *label, long v) {
    out(label);
    out(" ");
    out_int(v);
    out("\n");
}

int main(int argc, char **argv) {
    struct stat st;
    struct utimbuf times;
    line("size", (long)sizeof(struct stat));
    line("wide", (long)sizeof(struct _wstat));
    line("name_at", (long)offsetof(struct stat, st_short_name));
    if (fstat(0, &st) == 0) line("stdin_mode", st.st_mode), line("stdin_size", st.st_size);
    if (argc > 1) {
        times.actime = times.modtime = 1000000000L;
        line("utime", utime(argv[1], &times));
        if (stat(argv[1], &st) == 0) line("mode", st.st_mode), line("mtime", st.st_mtime);
        line("access", access(argv[1], 0));
        line("remove", remove(argv[1]));
        line("gone", access(argv[1], 0));
    }
    return 0;
}
