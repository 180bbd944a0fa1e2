/* The DOS file search over a folder of 1,000 files, and raw reads of a
 * 64 MiB file in 64 KiB pieces: brimrt's _dos_findfirst/_dos_findnext and
 * _dos_read, msvcrt's _findfirst/_findnext and _read, and glibc's
 * opendir/readdir and read. */
#include <stdio.h>
#include <stdlib.h>
#include "bench.h"

#if defined(_WIN32) && defined(_BRT_H_INCLUDED)
#include <direct.h>
#include <dos.h>
/* Each of the three branches supplies the same small set of operations: make and remove a folder,
   walk it, and open, read and close the big file. The code after them is common to all builds.
   main creates the files, times whole walks and whole-file reads, then deletes what it made. */
#define make_dir(n) mkdir(n)
#define remove_dir(n) rmdir(n)
#include <fcntl.h>
#include <io.h>
static long walk(void) {
    struct find_t f;
    long n = 0;
    if (_dos_findfirst("bench_dos\\*", _A_NORMAL | _A_ARCH, &f) == 0) {
        /* The first search has already delivered an entry, so it is counted before the next one is
           requested. */
        do ++n; while (_dos_findnext(&f) == 0);
        _dos_findclose(&f);
    }
    return n;
}
static int open_big(const char *name) {
    int h;
    return _dos_open(name, 0, &h) == 0 ? h : -1;
}
static long read_piece(int h, char *buf, unsigned n) {
    /* The DOS calls return 0 for success and deliver their result through a pointer. This turns
       that into the convention of read: a byte count, 0 at the end of the file, -1 on failure. */
    unsigned done = 0;
    return _dos_read(h, buf, n, &done) == 0 ? (long)done : -1;
}
#define close_big(h) _dos_close(h)
#elif defined(_WIN32)
#include <direct.h>
#include <fcntl.h>
#define make_dir(n) _mkdir(n)
#define remove_dir(n) _rmdir(n)
#include <io.h>
static long walk(void) {
    struct _finddata_t f;
    long n = 0;
    intptr_t s = _findfirst("bench_dos\\*", &f);
    if (s != -1) {
        do ++n; while (_findnext(s, &f) == 0);
        _findclose(s);
    }
    return n;
}
/* Binary mode keeps the run-time from translating line ends, so the loop measures raw reads. */
static int open_big(const char *name) { return _open(name, _O_RDONLY | _O_BINARY); }
static long read_piece(int h, char *buf, unsigned n) { return _read(h, buf, n); }
#define close_big(h) _close(h)
#else
#include <dirent.h>
#include <sys/stat.h>
#define make_dir(n) mkdir(n, 0777)
#define remove_dir(n) rmdir(n)
#include <fcntl.h>
#include <unistd.h>
static long walk(void) {
    DIR *d = opendir("bench_dos");
    long n = 0;
    if (d) {
        while (readdir(d)) ++n;
        closedir(d);
    }
    return n;
}
static int open_big(const char *name) { return open(name, O_RDONLY); }
static long read_piece(int h, char *buf, unsigned n) { return read(h, buf, n); }
#define close_big(h) close(h)
#endif

/* One iteration is a walk of the whole folder, so the printed time is per walk and not per file. */
static void find_walk(void *ctx, long n) {
    (void)ctx;
    for (long i = 0; i < n; ++i) bench_sink += (unsigned long)walk();
}

static char piece[65536];
static void read_64mib(void *ctx, long n) {
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        int h = open_big("bench_dos_big.tmp");
        long got;
        while ((got = read_piece(h, piece, sizeof piece)) > 0) bench_sink += (unsigned long)got;
        close_big(h);
    }
}

static char name[64];
static void make_files(void) {
    for (int i = 0; i < 1000; ++i) {
        sprintf(name, "bench_dos/file%04d.txt", i);
        FILE *f = fopen(name, "w");
        if (f) fclose(f);
    }
    FILE *big = fopen("bench_dos_big.tmp", "wb");
    /* 1024 pieces of 65536 bytes make 64 MiB. The buffer is static and nothing has been read into
       it yet, so the file is all zeros. */
    for (int i = 0; i < 1024 && big; ++i) fwrite(piece, 1, sizeof piece, big);
    if (big) fclose(big);
}

static void remove_files(void) {
    for (int i = 0; i < 1000; ++i) {
        sprintf(name, "bench_dos/file%04d.txt", i);
        remove(name);
    }
    remove("bench_dos_big.tmp");
}

int main(void) {
    make_dir("bench_dos");
    make_files();
    bench_run("find_walk_1000", find_walk, 0);
    bench_run("read_64mib_64k", read_64mib, 0);
    /* The folder must be empty before it can be removed. */
    remove_files();
    remove_dir("bench_dos");
    return 0;
}
