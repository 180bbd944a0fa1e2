/* stat, access and a rename back and forth of one small file beside the
 * benchmark program. */
#include <stdio.h>
#include "bench.h"

#if defined(_WIN32)
#include <io.h>
#include <sys/stat.h>
#if defined(_BRT_H_INCLUDED)
/* The aliases hide the differing names of the status structure and calls, so one set of loops
   serves all builds. The benchmarks share one file, which must exist under name_a whenever one of
   them starts. */
typedef struct stat stat_record;
#define f_stat stat
#define f_access access
#else
typedef struct _stat stat_record;
#define f_stat _stat
#define f_access _access
#endif
#else
#include <sys/stat.h>
#include <unistd.h>
typedef struct stat stat_record;
#define f_stat stat
#define f_access access
#endif

static const char name_a[] = "bench_filestat_a.tmp";
static const char name_b[] = "bench_filestat_b.tmp";

static void stat_file(void *ctx, long n) {
    stat_record st;
    (void)ctx;
    for (long i = 0; i < n; ++i)
        if (f_stat(name_a, &st) == 0) bench_sink += (unsigned long)st.st_size;
}

static void access_file(void *ctx, long n) {
    (void)ctx;
    /* Mode 0 asks only whether the file exists. */
    for (long i = 0; i < n; ++i) bench_sink += (unsigned long)f_access(name_a, 0);
}

static void rename_pair(void *ctx, long n) {
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        bench_sink += (unsigned long)rename(name_a, name_b);
        /* Renaming back restores name_a for the next iteration and for the final remove. The
           printed time covers both renames. */
        bench_sink += (unsigned long)rename(name_b, name_a);
    }
}

int main(void) {
    /* Binary mode stores the line feed as one byte, so the file is 16 bytes on Windows too. */
    FILE *f = fopen(name_a, "wb");
    if (!f) return 1;
    fputs("sixteen bytes..\n", f);
    fclose(f);
    bench_run("stat_file", stat_file, 0);
    bench_run("access_file", access_file, 0);
    bench_run("rename_pair", rename_pair, 0);
    remove(name_a);
    return 0;
}
