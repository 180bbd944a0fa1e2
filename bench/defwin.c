/* The default window's text output: lines of 60 characters written with
 * printf to "Standard IO", against the same lines written to the null
 * device, and against the GDI work that showing a line needs at least (one
 * TextOut of the line plus a one-line scroll, in a window of our own).
 *
 *   window_line   brimrt only: printf into the default window
 *   null_line     printf to the null device
 *   gdi_line      TextOut + ScrollWindow per line in a console-shaped
 *                 child window (the floor)
 *
 * The window cases need a Windows build; the native build has only
 * null_line. An argument gives the number of lines (default 100000). */
#include <stdio.h>
#include <stdlib.h>
#include "bench.h"

#if defined(__has_include)
#if __has_include(<defwin.h>)
#include <defwin.h>
#define HAVE_DEFAULT_WINDOW 1
#endif
#endif

static char line[61];

static void fill_line(void) {
    for (int i = 0; i < 60; ++i) line[i] = (char)('A' + i % 26);
    line[60] = 0;
}

static double per_line(double t0, long lines) { return (bench_now_ns() - t0) / (double)lines; }

static void null_case(long lines) {
#ifdef _WIN32
    FILE *f = fopen("NUL", "w");
#else
    FILE *f = fopen("/dev/null", "w");
#endif
    if (!f) return;
    double t0 = bench_now_ns();
    for (long i = 0; i < lines; ++i) fprintf(f, "%s\n", line);
    fflush(f);
    bench_print("null_line", per_line(t0, lines));
    fclose(f);
}

#ifdef _WIN32
typedef struct { long left, top, right, bottom; } bench_rect;
typedef struct {
    unsigned style;
    void *proc;
    int cls_extra, wnd_extra;
    void *instance, *icon, *cursor, *brush;
    const char *menu, *name;
} bench_class;
typedef struct { void *hwnd; unsigned msg; unsigned wp; long lp; unsigned long time; long x, y; } bench_msg;
__declspec(dllimport) unsigned short __stdcall RegisterClassA(const bench_class *);
__declspec(dllimport) void *__stdcall CreateWindowExA(unsigned long, const char *, const char *,
                                                      unsigned long, int, int, int, int, void *,
                                                      void *, void *, void *);
__declspec(dllimport) long __stdcall DefWindowProcA(void *, unsigned, unsigned, long);
__declspec(dllimport) void *__stdcall GetModuleHandleA(const char *);
__declspec(dllimport) void *__stdcall GetDC(void *);
__declspec(dllimport) int __stdcall ReleaseDC(void *, void *);
__declspec(dllimport) int __stdcall ScrollWindow(void *, int, int, const bench_rect *,
                                                 const bench_rect *);
__declspec(dllimport) int __stdcall ValidateRect(void *, const bench_rect *);
__declspec(dllimport) int __stdcall ShowWindow(void *, int);
__declspec(dllimport) int __stdcall PeekMessageA(bench_msg *, void *, unsigned, unsigned, unsigned);
__declspec(dllimport) long __stdcall DispatchMessageA(const bench_msg *);
__declspec(dllimport) int __stdcall DestroyWindow(void *);
__declspec(dllimport) void *__stdcall LoadLibraryA(const char *);
__declspec(dllimport) void *__stdcall GetProcAddress(void *, const char *);

/* gdi32 is loaded at run time: the benchmarks link only the default libraries. */
static void *(__stdcall *GetStockObject)(int);
static void *(__stdcall *SelectObject)(void *, void *);
static int(__stdcall *TextOutA)(void *, int, int, const char *, int);

static int load_gdi(void) {
    void *gdi = LoadLibraryA("gdi32.dll");
    if (!gdi) return 0;
    GetStockObject = (void *(__stdcall *)(int))GetProcAddress(gdi, "GetStockObject");
    SelectObject = (void *(__stdcall *)(void *, void *))GetProcAddress(gdi, "SelectObject");
    TextOutA = (int(__stdcall *)(void *, int, int, const char *, int))GetProcAddress(gdi, "TextOutA");
    return GetStockObject && SelectObject && TextOutA;
}

static long __stdcall plain_proc(void *w, unsigned m, unsigned wp, long lp) {
    return DefWindowProcA(w, m, wp, lp);
}

/* What the default window does per line at the least: draw the line on the
 * bottom row and move the rows above it up by one. */
static void gdi_case(long lines) {
    if (!load_gdi()) return;
    bench_class cls = {0};
    cls.proc = (void *)plain_proc;
    cls.instance = GetModuleHandleA(0);
    cls.brush = GetStockObject(0);
    cls.name = "bench_gdi_floor";
    RegisterClassA(&cls);
    /* The same shape as a console: a child window with a frame and a
     * vertical scroll bar, inside a top-level window that clips it. */
    void *top = CreateWindowExA(0, "bench_gdi_floor", "GDI floor", 0x12CF0000, 0, 0, 700, 560, 0,
                                0, cls.instance, 0);
    void *w = top ? CreateWindowExA(0, "bench_gdi_floor", "console", 0x54EF0000, 0, 0, 640, 480,
                                    top, 0, cls.instance, 0)
                  : 0;
    if (!w) return;
    ShowWindow(top, 1);
    const int height = 18, rows = 24;
    bench_rect area = {0, 0, 640, rows * height};
    bench_msg msg;
    double t0 = bench_now_ns();
    for (long i = 0; i < lines; ++i) {
        void *dc = GetDC(w);
        SelectObject(dc, GetStockObject(16));
        TextOutA(dc, 0, (rows - 1) * height, line, 60);
        ReleaseDC(w, dc);
        ScrollWindow(w, 0, -height, &area, &area);
        while (PeekMessageA(&msg, 0, 0, 0, 1)) DispatchMessageA(&msg);
    }
    bench_print("gdi_line", per_line(t0, lines));
    DestroyWindow(top);
}
#endif

#ifdef HAVE_DEFAULT_WINDOW
#include <malloc.h>
__declspec(dllimport) int __stdcall EnumThreadWindows(unsigned long, int(__stdcall *)(void *, long),
                                                      long);
__declspec(dllimport) unsigned long __stdcall GetCurrentThreadId(void);
__declspec(dllimport) int __stdcall GetClassNameA(void *, char *, int);
__declspec(dllimport) long __stdcall SendMessageA(void *, unsigned, unsigned, long);

/* Bytes of the heap in use. */
static double heap_in_use(void) {
    _HEAPINFO h;
    memset(&h, 0, sizeof h);
    double used = 0;
    while (_heapwalk(&h) == _HEAPOK)
        if (h._useflag == _USEDENTRY) used += h._size;
    return used;
}

static int __stdcall find_frame(void *w, long lp) {
    char cls[64];
    GetClassNameA(w, cls, sizeof cls);
    if (strncmp(cls, "BRMCLASS", 8)) return 1;
    *(void **)lp = w;
    return 0;
}

/* Also the history's memory: what a line costs, and what is left after
 * Edit / Clear. */
static void window_case(long lines) {
    if (!__InitDefaultWin()) return;
    printf("start\n");
    double before = heap_in_use();
    double t0 = bench_now_ns();
    for (long i = 0; i < lines; ++i) printf("%s\n", line);
    bench_print("window_line", per_line(t0, lines));
    double after = heap_in_use();
    bench_print("history_bytes_per_line", (after - before) / (double)lines);
    void *frame = 0;
    EnumThreadWindows(GetCurrentThreadId(), find_frame, (long)&frame);
    if (frame) SendMessageA(frame, 0x0111 /* WM_COMMAND */, 2 /* Clear */, 0);
    double cleared = heap_in_use();
    bench_print("history_bytes_after_clear", cleared > before ? cleared - before : 0);
    _dwShutDown();
}
#endif

int main(int argc, char **argv) {
    long lines = argc > 1 ? atol(argv[1]) : 100000;
    fill_line();
    null_case(lines);
#ifdef _WIN32
    gdi_case(lines);
#endif
#ifdef HAVE_DEFAULT_WINDOW
    window_case(lines);
#endif
    return 0;
}
