/* Streams in use while a process gains its second and later threads: the
 * first thread keeps writing (or reading) one stream while the threads it
 * starts, through CreateThread directly and through _beginthread, join in
 * on the same stream. Every byte must arrive exactly once.
 *
 *   lock_probe write FILE   writers, then the file is counted per writer
 *   lock_probe read FILE    readers over a file of known bytes
 *   lock_probe held FILE    the second thread starts while the first one
 *                           holds the stream's lock: it must wait for it
 *   lock_probe orphan FILE  _exit while another thread holds the lock of a
 *                           stream with pending output: the process ends
 *                           with code 7 and the output reaches the file
 *
 * Prints "ok" and ends with 0, or says what was wrong and ends with 1. */
#include <fptext.h>
#include <process.h>
#include <stdio.h>
#include <string.h>

/* The few Win32 services the probe calls itself. */
typedef void *HANDLE;
typedef unsigned long DWORD;
typedef long LONG;
typedef void *LPVOID;
typedef int INT_PTR;
#define WINAPI __stdcall
#define INFINITE 0xFFFFFFFFul
#define TRUE 1
#define FALSE 0
typedef DWORD(WINAPI *thread_routine)(LPVOID);
__declspec(dllimport) HANDLE WINAPI CreateThread(void *, unsigned long, thread_routine, LPVOID, DWORD, DWORD *);
__declspec(dllimport) int WINAPI CloseHandle(HANDLE);
__declspec(dllimport) HANDLE WINAPI CreateEventA(void *, int, int, const char *);
__declspec(dllimport) int WINAPI SetEvent(HANDLE);
__declspec(dllimport) DWORD WINAPI WaitForMultipleObjects(DWORD, const HANDLE *, int, DWORD);
__declspec(dllimport) LONG WINAPI InterlockedIncrement(LONG volatile *);
__declspec(dllimport) DWORD WINAPI ResumeThread(HANDLE);
__declspec(dllimport) DWORD WINAPI WaitForSingleObject(HANDLE, DWORD);
__declspec(dllimport) void WINAPI Sleep(DWORD);
#define CREATE_SUSPENDED 4

#define THREADS 6           /* besides the first one */
#define PER_WRITER 60000    /* bytes each writer puts */
#define READ_SIZE 600000    /* bytes of the read test's file */

static FILE *shared;
static volatile LONG started;
static HANDLE done[THREADS];
static unsigned long got_count[THREADS + 1], got_sum[THREADS + 1];

/* Writer k puts PER_WRITER bytes of 'A' + k: single bytes, runs through
 * fputs and fwrite, and formatted ones, so every locking path is used. */
static void write_as(int k) {
    char tag = (char)('A' + k);
    char run[9];
    memset(run, tag, 8);
    run[8] = 0;
    int left = PER_WRITER;
    while (left > 0) {
        switch (left % 4) {
        case 0:
            if (left >= 8) {
                fputs(run, shared);
                left -= 8;
                break;
            }
            /* fall through */
        case 1: fputc(tag, shared); --left; break;
        case 2: fprintf(shared, "%c", tag); --left; break;
        default:
            if (left >= 3) {
                fwrite(run, 1, 3, shared);
                left -= 3;
            } else {
                putc(tag, shared);
                --left;
            }
        }
    }
}

static void read_as(int k) {
    unsigned long n = 0, sum = 0;
    int c;
    while ((c = getc(shared)) != EOF) {
        ++n;
        sum += (unsigned)c;
    }
    got_count[k] = n;
    got_sum[k] = sum;
}

static int writing;

static void work(int k) {
    InterlockedIncrement((LONG *)&started);
    if (writing)
        write_as(k);
    else
        read_as(k);
}

static DWORD WINAPI plain_thread(LPVOID arg) {
    int k = (int)(INT_PTR)arg;
    work(k);
    SetEvent(done[k - 1]);
    return 0;
}

static void library_thread(void *arg) {
    int k = (int)(INT_PTR)arg;
    work(k);
    SetEvent(done[k - 1]);
}

/* The first thread starts the others in the middle of its own transfers,
 * each start between two of them, so that a new thread attaches while the
 * first thread is inside the stream functions. */
static void run_all(void) {
    int k;
    for (k = 1; k <= THREADS; ++k) done[k - 1] = CreateEventA(0, TRUE, FALSE, 0);
    for (k = 1; k <= THREADS; ++k) {
        if (writing) {
            fputc('A', shared);
        } else {
            int c = getc(shared);
            if (c != EOF) {
                ++got_count[0];
                got_sum[0] += (unsigned)c;
            }
        }
        if (k % 2) {
            HANDLE t = CreateThread(0, 0, plain_thread, (LPVOID)(INT_PTR)k, 0, 0);
            if (t) CloseHandle(t);
        } else {
            _beginthread(library_thread, 0, (void *)(INT_PTR)k);
        }
    }
    if (writing) {
        /* the first thread's own bytes: THREADS above, the rest here */
        int i;
        for (i = THREADS; i < PER_WRITER; ++i) fputc('A', shared);
    } else {
        unsigned long n = got_count[0], sum = got_sum[0];
        read_as(0);
        got_count[0] += n;
        got_sum[0] += sum;
    }
    WaitForMultipleObjects(THREADS, done, TRUE, INFINITE);
}

/* The held test. The first thread's fprintf holds the stream's lock
 * while the floating-point hook runs; the hook (the program's own) starts
 * the second thread there, lets it try to write to the same stream, and
 * only then produces its text. The second thread's line must come after
 * the whole of the first thread's. */
static HANDLE second, second_ready;

static DWORD WINAPI second_writer(LPVOID arg) {
    (void)arg;
    SetEvent(second_ready);
    fputs("second\n", shared);
    return 0;
}

static void __cdecl slow_float(char *buffer, va_list *cursor, print_spec *spec) {
    (void)va_arg(*cursor, double);
    ResumeThread(second);
    WaitForSingleObject(second_ready, INFINITE);
    Sleep(100); /* time for the second thread to reach the lock */
    memcpy(buffer + 1, "1.5", 3);
    spec->lead_chars = 0;
    spec->body_chars = 3;
}

static int run_held(const char *name) {
    char text[64];
    size_t n;
    FILE *fp;
    shared = fopen(name, "wb");
    if (!shared) return printf("cannot open\n"), 1;
    second_ready = CreateEventA(0, TRUE, FALSE, 0);
    /* Created suspended, the thread is not yet known to the library: it
     * attaches when it first runs, inside the hook. */
    second = CreateThread(0, 0, second_writer, 0, CREATE_SUSPENDED, 0);
    if (!second) return printf("no thread\n"), 1;
    __EFG_printf = slow_float;
    fprintf(shared, "first %f done\n", 1.5);
    WaitForSingleObject(second, INFINITE);
    fclose(shared);
    fp = fopen(name, "rb");
    if (!fp) return printf("cannot reopen\n"), 1;
    n = fread(text, 1, sizeof text - 1, fp);
    fclose(fp);
    text[n] = 0;
    if (strcmp(text, "first 1.5 done\nsecond\n")) return printf("file holds: %s\n", text), 1;
    printf("ok\n");
    return 0;
}

/* The orphan test: a thread stays inside fprintf (in the hook) for ever. */
static HANDLE inside;

static void __cdecl endless_float(char *buffer, va_list *cursor, print_spec *spec) {
    (void)buffer;
    (void)cursor;
    (void)spec;
    SetEvent(inside);
    for (;;) Sleep(1000);
}

static DWORD WINAPI stuck_writer(LPVOID arg) {
    (void)arg;
    fprintf(shared, "%f", 1.0);
    return 0;
}

static int run_orphan(const char *name) {
    HANDLE t;
    shared = fopen(name, "wb");
    if (!shared) return printf("cannot open\n"), 1;
    fputs("kept", shared);
    inside = CreateEventA(0, TRUE, FALSE, 0);
    __EFG_printf = endless_float;
    t = CreateThread(0, 0, stuck_writer, 0, 0, 0);
    if (!t) return printf("no thread\n"), 1;
    WaitForSingleObject(inside, INFINITE);
    _exit(7);
}

static int check_written(const char *name) {
    unsigned long counts[256];
    int c, k, bad = 0;
    FILE *fp;
    memset(counts, 0, sizeof counts);
    fp = fopen(name, "rb");
    if (!fp) return printf("cannot reopen\n"), 1;
    while ((c = getc(fp)) != EOF) ++counts[c];
    fclose(fp);
    for (k = 0; k <= THREADS; ++k) {
        if (counts['A' + k] != PER_WRITER) {
            printf("writer %d: %lu bytes\n", k, counts['A' + k]);
            bad = 1;
        }
        counts['A' + k] = 0;
    }
    for (c = 0; c < 256; ++c)
        if (counts[c]) printf("stray byte %d: %lu times\n", c, counts[c]), bad = 1;
    return bad;
}

int main(int argc, char **argv) {
    const char *name = argc > 2 ? argv[2] : "lock_probe.tmp";
    if (argc > 1 && !strcmp(argv[1], "held")) return run_held(name);
    if (argc > 1 && !strcmp(argv[1], "orphan")) return run_orphan(name);
    if (argc > 1 && !strcmp(argv[1], "write")) {
        writing = 1;
        shared = fopen(name, "wb");
        if (!shared) return printf("cannot open\n"), 1;
        run_all();
        if (fclose(shared)) return printf("close failed\n"), 1;
        if (check_written(name)) return 1;
    } else if (argc > 1 && !strcmp(argv[1], "read")) {
        unsigned long want_sum = 0, n = 0, sum = 0;
        int i, k;
        shared = fopen(name, "wb");
        if (!shared) return printf("cannot open\n"), 1;
        for (i = 0; i < READ_SIZE; ++i) {
            fputc(i % 251, shared);
            want_sum += (unsigned)(i % 251);
        }
        fclose(shared);
        shared = fopen(name, "rb");
        if (!shared) return printf("cannot reopen\n"), 1;
        run_all();
        fclose(shared);
        for (k = 0; k <= THREADS; ++k) {
            n += got_count[k];
            sum += got_sum[k];
        }
        if (n != READ_SIZE || sum != want_sum) {
            printf("read %lu bytes summing to %lu, not %d summing to %lu\n", n, sum, READ_SIZE, want_sum);
            return 1;
        }
    } else {
        return printf("usage: lock_probe write|read|held|orphan FILE\n"), 1;
    }
    if (started != THREADS) return printf("%ld threads ran\n", (long)started), 1;
    printf("ok\n");
    return 0;
}
