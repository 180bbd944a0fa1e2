/* Shows what a whole program sees of the handle layer; the first argument
 * picks what to do. Results go to standard output through WriteFile, so
 * they do not depend on the layer under test. */
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <string.h>
#include <sys/locking.h>
#include <sys/stat.h>
#include "../programs/probe_out.h"

__declspec(dllimport) void __stdcall Sleep(unsigned long);

static void out_line(const char *label, long v) {
    out(label);
    out(" ");
    out_int(v);
    out("\n");
}

/* The first handles of a console program, and handle 0 never coming back. */
static int first(const char *file) {
    int a = open(file, O_RDONLY | O_CREAT, S_IREAD | S_IWRITE);
    int b = open(file, O_RDONLY);
    out_line("first", a);
    out_line("second", b);
    close(a);
    out_line("reused", open(file, O_RDONLY));
    close(0);
    out_line("after closing 0", open(file, O_RDONLY));
    return 0;
}

/* Output through handle 1 and 2, and the first handle number given out,
 * for a program started without some standard handle. */
static int std_handles(const char *file) {
    write(1, "out\n", 4);
    write(2, "err\n", 4);
    out_line("first", open(file, O_RDWR | O_CREAT, S_IREAD | S_IWRITE));
    return 0;
}

/* dup2 onto 1 makes the copy the process's standard output as well. */
static int redirect(const char *file) {
    int h = open(file, O_WRONLY | O_CREAT | O_TRUNC, S_IREAD | S_IWRITE);
    int r = dup2(h, 1);
    write(1, "via handle 1\n", 13);
    out("via the standard handle\n");
    write(2, r == 0 ? "dup2 gave 0\n" : "dup2 failed\n", 12);
    return 0;
}

/* Locks bytes 0 to 9 of file and says so; with a delay, releases them
 * after that many milliseconds. Ends when standard input ends. */
static int hold(const char *file, const char *delay) {
    int h = sopen(file, O_RDWR, SH_DENYNO);
    out(locking(h, LK_NBLCK, 10) == 0 ? "locked\n" : "not locked\n");
    long ms = 0;
    while (*delay >= '0' && *delay <= '9') ms = ms * 10 + (*delay++ - '0');
    if (ms) {
        Sleep(ms);
        out(locking(h, LK_UNLCK, 10) == 0 ? "released\n" : "not released\n");
    }
    char c;
    while (read(0, &c, 1) > 0) {}
    return 0;
}

/* Text writes ever deeper down the stack, until the library declares a
 * stack overflow: each write first says how much stack its caller saw
 * left (the committed part, as the thread information block records it). */
static int stack_handle;
static unsigned long stack_room_here(void) {
    unsigned long sp, limit;
    __asm__ volatile("movl %%esp, %0" : "=r"(sp));
    __asm__ volatile("movl %%fs:8, %0" : "=r"(limit));
    return sp - limit;
}
__attribute__((noinline)) static int dig(int depth) {
    volatile char pad[24];
    pad[0] = (char)depth;
    unsigned long room = stack_room_here();
    if (room < 3000) {
        out_line("room", (long)room);
        if (write(stack_handle, "a\nb\n", 4) != 4) return -1000000;
    }
    return dig(depth + 1) + pad[0];
}
static int deep_stack(const char *file) {
    stack_handle = open(file, O_WRONLY | O_CREAT | O_TRUNC | O_TEXT, S_IREAD | S_IWRITE);
    return dig(0) < 0 ? 2 : 3;
}

int main(int argc, char **argv) {
    if (argc < 3) return 100;
    if (!strcmp(argv[1], "first")) return first(argv[2]);
    if (!strcmp(argv[1], "std")) return std_handles(argv[2]);
    if (!strcmp(argv[1], "dup2")) return redirect(argv[2]);
    if (!strcmp(argv[1], "stack")) return deep_stack(argv[2]);
    if (!strcmp(argv[1], "hold") && argc > 3) return hold(argv[2], argv[3]);
    err("io_probe: unknown command\n");
    return 101;
}
