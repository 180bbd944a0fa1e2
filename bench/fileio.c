/* write and read of a 64 MiB file in 4 KiB and 64 KiB pieces, in binary
 * mode and (on the two Windows builds) in text mode. The file lives beside
 * the benchmark program in the build folder and is deleted at the end. */
#include <string.h>
#include "bench.h"

/* One shim over the three run-times: brimrt's own names, msvcrt's
 * underscore names, and the host's POSIX calls (which have no text mode). */
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#if defined(_BRT_H_INCLUDED)
#define f_open open
#define f_read read
#define f_write write
#define f_close close
#else
#define f_open _open
#define f_read _read
#define f_write _write
#define f_close _close
#endif
#define F_PERM (S_IREAD | S_IWRITE)
#define HAVE_TEXT_MODE 1
__declspec(dllimport) int __stdcall DeleteFileA(const char *);
#define f_delete DeleteFileA
#else
#include <fcntl.h>
#include <unistd.h>
#define f_open open
#define f_read read
#define f_write write
#define f_close close
#define O_BINARY 0
#define O_TEXT 0
#define F_PERM 0644
#define HAVE_TEXT_MODE 0
#define f_delete unlink
#endif

#define FILE_SIZE (64L << 20)
#define MAX_PIECE 65536

static char path[600];
static char line_feeds[MAX_PIECE];  /* 63 letters and a line feed per line */
static char buffer[MAX_PIECE];

struct transfer {
    unsigned piece;
    int mode;  /* O_BINARY or O_TEXT */
};

static void writes(void *ctx, long n) {
    const struct transfer *t = ctx;
    for (long i = 0; i < n; ++i) {
        int h = f_open(path, O_WRONLY | O_CREAT | O_TRUNC | t->mode, F_PERM);
        for (long done = 0; done < FILE_SIZE; done += t->piece)
            bench_sink += (unsigned long)f_write(h, line_feeds, t->piece);
        f_close(h);
    }
}

static void reads(void *ctx, long n) {
    const struct transfer *t = ctx;
    for (long i = 0; i < n; ++i) {
        int h = f_open(path, O_RDONLY | t->mode);
        int got;
        while ((got = f_read(h, buffer, t->piece)) > 0) bench_sink += (unsigned long)got;
        f_close(h);
    }
}

/* The file that the reads read: lines ending in carriage return and line
 * feed, 64 MiB. */
static void make_read_file(void) {
    static char crlf[MAX_PIECE];
    for (int i = 0; i < MAX_PIECE; ++i) crlf[i] = (char)('a' + i % 64 % 26);
    for (int i = 62; i < MAX_PIECE; i += 64) crlf[i] = '\r', crlf[i + 1] = '\n';
    int h = f_open(path, O_WRONLY | O_CREAT | O_TRUNC | O_BINARY, F_PERM);
    for (long done = 0; done < FILE_SIZE; done += MAX_PIECE) f_write(h, crlf, MAX_PIECE);
    f_close(h);
}

int main(int argc, char **argv) {
    (void)argc;
    /* The file goes into the program's own folder. */
    const char *me = argv[0];
    size_t dir = 0;
    for (size_t i = 0; me[i]; ++i)
        if (me[i] == '/' || me[i] == '\\') dir = i + 1;
    if (dir > sizeof path - 32) dir = 0;
    memcpy(path, me, dir);
    strcpy(path + dir, "fileio_bench.tmp");

    for (int i = 0; i < MAX_PIECE; ++i) line_feeds[i] = (i % 64 == 63) ? '\n' : (char)('a' + i % 26);

    struct transfer bin4 = {4096, O_BINARY}, bin64 = {65536, O_BINARY};
    bench_run("write_binary_4k", writes, &bin4);
    bench_run("write_binary_64k", writes, &bin64);
    make_read_file();
    bench_run("read_binary_4k", reads, &bin4);
    bench_run("read_binary_64k", reads, &bin64);
#if HAVE_TEXT_MODE
    struct transfer text4 = {4096, O_TEXT}, text64 = {65536, O_TEXT};
    bench_run("read_text_4k", reads, &text4);
    bench_run("read_text_64k", reads, &text64);
    bench_run("write_text_4k", writes, &text4);
    bench_run("write_text_64k", writes, &text64);
#endif
    f_delete(path);
    return 0;
}
