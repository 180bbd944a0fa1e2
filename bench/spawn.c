/* Processes: starting a tiny program and waiting for it (spawnl with
 * P_WAIT; posix_spawn and waitpid natively), and reading 64 MiB from a
 * command through a pipe (_popen, fread, _pclose; popen natively). The
 * program is its own child: started with "child" it ends at once, with
 * "bytes N" it writes N bytes to its standard output through the system
 * and ends.
 *
 * The Windows builds start the same child, the msvcrt build of this
 * program, so that the cases compare the spawn and pipe paths and not
 * the start-up of the two libraries in the child; spawn_wait_own_child
 * starts each build's own copy and so includes that start-up. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "bench.h"

#define PIPED (64L << 20)

static char self[1024], child[1024];
static char chunk[65536];

#ifdef _WIN32
#include <process.h>
__declspec(dllimport) unsigned long __stdcall GetModuleFileNameA(void *, char *, unsigned long);

static void find_self(void) {
    char *at;
    GetModuleFileNameA(0, self, sizeof self);
    strcpy(child, self);
    at = strstr(child, "_brimrt.exe");
    if (at) strcpy(at, "_msvcrt.exe");
}

static void write_out(const char *p, size_t n) {
    unsigned long done;
    while (n) {
        if (!WriteFile(GetStdHandle((unsigned long)-11), p, (unsigned long)n, &done, 0)) exit(3);
        p += done;
        n -= done;
    }
}

static int start_and_wait(const char *program) {
    return (int)_spawnl(_P_WAIT, program, "spawn", "child", NULL);
}

#define open_pipe _popen
#define close_pipe _pclose
#define PIPE_MODE "rb"
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char **environ;

static void find_self(void) {
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = 0;
    strcpy(child, self);
}

static void write_out(const char *p, size_t n) {
    while (n) {
        ssize_t done = write(1, p, n);
        if (done <= 0) exit(3);
        p += done;
        n -= (size_t)done;
    }
}

static int start_and_wait(const char *program) {
    char *argv[] = {"spawn", "child", NULL};
    pid_t pid;
    int status;
    if (posix_spawn(&pid, program, NULL, NULL, argv, environ)) return -1;
    waitpid(pid, &status, 0);
    return WEXITSTATUS(status);
}

#define open_pipe popen
#define close_pipe pclose
#define PIPE_MODE "r"
#endif

static void spawn_wait(void *ctx, long n) {
    for (long i = 0; i < n; ++i)
        if (start_and_wait((const char *)ctx) != 0) exit(2);
}

static void pipe_read(void *ctx, long n) {
    const char *command = (const char *)ctx;
    for (long i = 0; i < n; ++i) {
        FILE *p = open_pipe(command, PIPE_MODE);
        size_t got, total = 0;
        if (!p) exit(4);
        while ((got = fread(chunk, 1, sizeof chunk, p)) > 0) total += got;
        close_pipe(p);
        if (total != (size_t)PIPED) exit(5);
        bench_sink += total;
    }
}

int main(int argc, char **argv) {
    if (argc > 1 && !strcmp(argv[1], "child")) return 0;
    if (argc > 2 && !strcmp(argv[1], "bytes")) {
        long left = atol(argv[2]);
        memset(chunk, 'x', sizeof chunk);
        while (left > 0) {
            size_t n = left < (long)sizeof chunk ? (size_t)left : sizeof chunk;
            write_out(chunk, n);
            left -= (long)n;
        }
        return 0;
    }
    find_self();
    static char command[1200];
    sprintf(command, "%s bytes %ld", child, PIPED);
    bench_run("spawn_wait_tiny", spawn_wait, child);
    bench_run("spawn_wait_own_child", spawn_wait, self);
    bench_run("popen_read_64MiB", pipe_read, command);
    return 0;
}
