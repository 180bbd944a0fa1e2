/* A parent program for the whole-program tests: data piped through two
 * children, and many starts, pipes and closes that must leave no Win32
 * handle and no handle-table slot behind. Prints its findings. */
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

__declspec(dllimport) int __stdcall GetProcessHandleCount(void *, unsigned long *);
__declspec(dllimport) int __stdcall GetHandleInformation(void *, unsigned long *);
__declspec(dllimport) void *__stdcall GetCurrentProcess(void);

#define DATA_SIZE 300000

static unsigned char data[DATA_SIZE], back[DATA_SIZE + 16];

/* The Win32 handles this process holds; where the count is not given, the
 * handle values in use are counted (small multiples of 4, lowest first). */
static unsigned long win32_handles(void) {
    unsigned long n = 0, flags, v, free_run = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &n) && n) return n;
    for (v = 4; free_run < 256; v += 4) {
        if (GetHandleInformation((void *)v, &flags))
            ++n, free_run = 0;
        else
            ++free_run;
    }
    return n;
}

/* The handle number the next open gets: the lowest free slot. */
static int next_number(const char *dir) {
    char name[300];
    int h;
    sprintf(name, "%s\\next.tmp", dir);
    h = open(name, O_RDWR | O_CREAT, 0x180);
    close(h);
    return h;
}

/* Writes DATA_SIZE bytes of every value (line ends and Ctrl-Z among them)
 * into one child that files them, reads them back from another that
 * prints the file, and compares. */
static int pipeline(const char *probe, const char *dir) {
    char command[600], file[300];
    FILE *p;
    size_t i, got;
    int status;
    for (i = 0; i < DATA_SIZE; ++i) data[i] = (unsigned char)(i * 131 + (i >> 9));
    sprintf(file, "%s\\piped.bin", dir);
    sprintf(command, "%s filter %s", probe, file);
    p = _popen(command, "wb");
    if (!p) return printf("popen for writing failed\n"), 1;
    if (fwrite(data, 1, DATA_SIZE, p) != DATA_SIZE) printf("short fwrite\n");
    status = _pclose(p);
    printf("filter %d\n", status);
    sprintf(command, "%s cat %s", probe, file);
    p = _popen(command, "rb");
    if (!p) return printf("popen for reading failed\n"), 1;
    got = fread(back, 1, sizeof back, p);
    status = _pclose(p);
    printf("cat %d\n", status);
    printf("bytes %u\n", (unsigned)got);
    for (i = 0; i < got && i < DATA_SIZE; ++i)
        if (back[i] != data[i]) return printf("first difference at %u\n", (unsigned)i), 1;
    printf("same\n");
    return 0;
}

static void one_round(const char *probe, const char *dir) {
    char command[600];
    int fds[2], status, child;
    FILE *p;
    char line[64];
    spawnl(P_WAIT, probe, "probe", "exit", "0", NULL);
    child = spawnl(P_NOWAIT, probe, "probe", "exit", "1", NULL);
    cwait(&status, child, WAIT_CHILD);
    spawnl(P_WAIT, "no_such_program", "x", NULL);
    if (_pipe(fds, 0, O_BINARY) == 0) {
        close(fds[0]);
        close(fds[1]);
    }
    sprintf(command, "%s lines", probe);
    p = _popen(command, "r");
    if (p) {
        while (fgets(line, sizeof line, p)) {
        }
        _pclose(p);
    }
    sprintf(command, "%s filter %s\\round.tmp", probe, dir);
    p = _popen(command, "w");
    if (p) {
        fputs("round\n", p);
        _pclose(p);
    }
    p = _popen(command, "x");
    if (p) _pclose(p);
    sprintf(command, "%s exit 0", probe);
    system(command);
}

static int leaks(const char *probe, const char *dir) {
    unsigned long before, after;
    int number_before, number_after, i;
    one_round(probe, dir); /* first-use allocations do not count */
    before = win32_handles();
    number_before = next_number(dir);
    for (i = 0; i < 8; ++i) one_round(probe, dir);
    after = win32_handles();
    number_after = next_number(dir);
    printf("win32 %s\n", after == before ? "same" : "changed");
    printf("numbers %d %d\n", number_before, number_after);
    if (after != before) printf("win32 %lu %lu\n", before, after);
    return 0;
}

int main(int argc, char **argv) {
    if (argc < 4) return 99;
    if (!strcmp(argv[1], "pipeline")) return pipeline(argv[2], argv[3]);
    if (!strcmp(argv[1], "leaks")) return leaks(argv[2], argv[3]);
    return 99;
}
