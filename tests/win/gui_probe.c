/* A GUI program (brimcc -mwindows) whose main runs in the default window;
 * the window test drives it from outside. argv[1] picks the scene, argv[2]
 * names a file for what the program itself observed. The program tells the
 * driver where it is by the frame's title. */
#include <conio.h>
#include <defwin.h>
#include <errno.h>
#include <io.h>
#include <mbctype.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

__declspec(dllimport) unsigned long __stdcall GetFileAttributesA(const char *name);
__declspec(dllimport) void __stdcall Sleep(unsigned long ms);

__declspec(dllimport) void *__stdcall GetMenu(void *w);
__declspec(dllimport) int __stdcall GetMenuItemCount(void *m);
__declspec(dllimport) int __stdcall GetMenuStringA(void *m, unsigned item, char *s, int n, unsigned f);
__declspec(dllimport) void *__stdcall GetSubMenu(void *m, int pos);
__declspec(dllimport) unsigned __stdcall GetMenuItemID(void *m, int pos);
__declspec(dllimport) unsigned __stdcall GetMenuState(void *m, unsigned id, unsigned flags);
__declspec(dllimport) int __stdcall EnumThreadWindows(unsigned long thread, int(__stdcall *f)(void *, long),
                                                      long lp);
__declspec(dllimport) unsigned long __stdcall GetCurrentThreadId(void);
__declspec(dllimport) int __stdcall GetClassNameA(void *w, char *s, int n);
__declspec(dllimport) int __stdcall GetWindowTextA(void *w, char *s, int n);

static FILE *report;

static int __stdcall find_frame(void *w, long lp) {
    char cls[64];
    GetClassNameA(w, cls, sizeof cls);
    if (strncmp(cls, "BRMCLASS", 8)) return 1;
    *(void **)lp = w;
    return 0;
}

/* The frame's menus as this process sees them (menus belong to their
 * process): "menu POS TEXT", then "item MENU POS ID STATE TEXT". */
static void dump_menus(FILE *f) {
    void *frame = NULL;
    EnumThreadWindows(GetCurrentThreadId(), find_frame, (long)&frame);
    char title[128] = "";
    if (frame) GetWindowTextA(frame, title, sizeof title);
    fprintf(f, "title %s\n", title);
    void *bar = frame ? GetMenu(frame) : NULL;
    int n = bar ? GetMenuItemCount(bar) : -1;
    fprintf(f, "menus %d\n", n);
    for (int i = 0; i < n; ++i) {
        char text[128] = "";
        GetMenuStringA(bar, i, text, sizeof text, 0x400);
        fprintf(f, "menu %d %s\n", i, text);
        void *sub = GetSubMenu(bar, i);
        int k = GetMenuItemCount(sub);
        for (int j = 0; j < k; ++j) {
            unsigned id = GetMenuItemID(sub, j);
            text[0] = 0;
            GetMenuStringA(sub, j, text, sizeof text, 0x400);
            if (!id && !text[0]) fprintf(f, "item %d %d separator\n", i, j);
            else fprintf(f, "item %d %d %u %u %s\n", i, j, id, GetMenuState(sub, j, 0x400) & 0x0F, text);
        }
    }
}

/* The state of Edit / Clear (0 enabled, 1 greyed). */
static int clear_state(void) {
    void *frame = NULL;
    EnumThreadWindows(GetCurrentThreadId(), find_frame, (long)&frame);
    return (int)(GetMenuState(GetSubMenu(GetMenu(frame), 1), 2, 0) & 1);
}

static void open_report(const char *path) {
    report = fopen(path, "w");
    if (!report) exit(90);
}

static void close_report(void) {
    fclose(report);
    report = NULL;
}

/* The last step of a scene: the driver closes the window when it sees this. */
static int finish(int code) {
    _dwSetAppTitle("finished");
    return code;
}

/* Waits, without passing on any message, until the driver makes the file. */
static void wait_for_file(const char *path) {
    for (int i = 0; i < 1000 && GetFileAttributesA(path) == 0xFFFFFFFFul; ++i) Sleep(10);
}

static int output_scene(const char *result) {
    printf("ab\tc\n");
    printf("abcdefgh\tX\n");
    printf("abc\rX\n");
    printf("abc\r");
    printf("Y\n");
    for (int i = 0; i < 100; ++i) putchar('0' + i % 10);
    putchar('\n');
    /* A double-byte character of code page 932 split across two writes. */
    _setmbcp(932);
    printf("kanji:\x88");
    fflush(stdout);
    printf("\x9f!\n");
    _setmbcp(0);
    printf("\f");
    printf("after form feed");
    fflush(stdout);
    /* The console functions write to the console of handle 1 as well, on
     * the same line. */
    cprintf(" + cprintf %d", 42);
    putch('!');
    open_report(result);
    dump_menus(report);
    close_report();
    _dwSetAppTitle("written");
    return getch() == 'q' ? 5 : 6;
}

static int console_scene(const char *result) {
    open_report(result);
    FILE *con = fopen("con", "w");
    if (!con) return 91;
    int h = fileno(con);
    fprintf(report, "handle %d\n", h);
    fprintf(con, "to console 1\n");
    fflush(con);
    fprintf(report, "settitle null %d\n", _dwSetConTitle(h, NULL));
    fprintf(report, "settitle unknown %d\n", _dwSetConTitle(77, "x"));
    fprintf(report, "delete unknown %d\n", _dwDeleteOnClose(77));
    fprintf(report, "apptitle null %d\n", _dwSetAppTitle(NULL));
    dump_menus(report);
    close_report();
    _dwSetAppTitle("opened");
    getch();
    _dwSetConTitle(h, "Renamed");
    open_report(result);
    dump_menus(report);
    close_report();
    _dwSetAppTitle("renamed");
    getch();
    open_report(result);
    fprintf(report, "delete %d\n", _dwDeleteOnClose(h));
    fprintf(report, "close %d\n", close(h));
    errno = 0;
    int again = close(h);
    fprintf(report, "close again %d errno %d\n", again, errno);
    dump_menus(report);
    close_report();
    _dwSetAppTitle("closed");
    getch();
    return finish(4);
}

static void record_line(const char *what, const char *s) {
    fprintf(report, "%s [", what);
    for (; *s; ++s) {
        if ((unsigned char)*s < 32) fprintf(report, "\\x%02x", (unsigned char)*s);
        else fputc(*s, report);
    }
    fprintf(report, "]\n");
}

static volatile int clear_while_reading = -1;
static void note_clear_state(int sig) { clear_while_reading = clear_state(); }

static int input_scene(const char *result, const char *go) {
    char buf[200];
    open_report(result);
    /* The driver presses control-C while gets waits: the handler runs
     * inside the read and looks at the menu then. */
    signal(SIGINT, note_clear_state);
    _dwSetAppTitle("gets");
    if (!gets(buf)) return 92;
    record_line("gets", buf);
    fprintf(report, "clear while reading %d, after %d\n", clear_while_reading, clear_state());
    _dwSetAppTitle("fgets");
    if (!fgets(buf, sizeof buf, stdin)) return 93;
    record_line("fgets", buf);
    _dwSetAppTitle("fgets2");
    if (!fgets(buf, sizeof buf, stdin)) return 93;
    record_line("fgets", buf);
    int a = 0, b = 0;
    _dwSetAppTitle("scanf");
    int n = scanf("%d %d", &a, &b);
    fprintf(report, "scanf %d %d %d\n", n, a, b);
    gets(buf); /* the rest of the scanf line */
    _dwSetAppTitle("getch");
    int k1 = getch();
    int k2 = getch();
    fprintf(report, "getch %d %d\n", k1, k2);
    fprintf(report, "kbhit %d\n", kbhit());
    _dwSetAppTitle("kbhit");
    while (!kbhit()) Sleep(5);
    fprintf(report, "kbhit then getch %d\n", getch());
    _dwSetAppTitle("cgets");
    char line[8];
    line[0] = 5;
    char *got = cgets(line);
    fprintf(report, "cgets %d [%s]\n", line[1], got);
    _dwSetAppTitle("long");
    if (!fgets(buf, sizeof buf, stdin)) return 94;
    record_line("long", buf);
    /* Forty keys arrive before the program looks: the ring keeps the last 32. */
    _dwSetAppTitle("ring");
    wait_for_file(go);
    fprintf(report, "ring");
    int count = 0;
    while (kbhit() && count < 40) {
        fprintf(report, " %c", getch());
        ++count;
    }
    fprintf(report, "\nring count %d\n", count);
    close_report();
    _dwSetAppTitle("done");
    return 0;
}

static volatile int interrupts;
static void on_interrupt(int sig) {
    interrupts += sig == SIGINT ? 1 : 100;
    signal(sig, on_interrupt);
}

/* Keys the driver's other actions may type (the C of control-C) are skipped. */
static void wait_for_x(void) {
    while (getch() != 'x') {}
}

static int commands_scene(void) {
    _dwSetAboutDlg(NULL, "custom about text");
    signal(SIGINT, on_interrupt);
    signal(SIGBREAK, on_interrupt);
    for (int i = 0; i < 5; ++i) printf("p%d\n", i);
    _dwSetAppTitle("ready");
    wait_for_x();
    for (int i = 0; i < 7; ++i) printf("n%d\n", i);
    _dwSetAppTitle("more");
    wait_for_x();
    printf("interrupts %d\n", interrupts);
    _dwSetAppTitle("interrupts");
    wait_for_x();
    printf("one\ntwo\n");
    _dwSetAppTitle("cleared");
    wait_for_x();
    return finish(0);
}

/* What the README's picture shows: output in "Standard IO" and a second
 * console opened as "con". */
static int picture_scene(void) {
    printf("Hello from main, running in the default window.\n\n");
    for (int i = 1; i <= 8; ++i) printf("%2d squared is %3d\n", i, i * i);
    printf("\nName: ");
    fflush(stdout);
    FILE *con = fopen("con", "w");
    if (con) {
        fprintf(con, "A second console, opened with fopen(\"con\", \"w\").\n");
        fflush(con);
    }
    _dwSetAppTitle("picture");
    /* Messages are passed on, and Console 1 stays current (reading a key
     * would bring "Standard IO" back to the top); the picture taker ends
     * the program (or a minute passes). */
    for (int i = 0; i < 6000; ++i) {
        _dwYield();
        Sleep(10);
    }
    return _dwShutDown();
}

static int exit_scene(void) {
    for (int i = 0; i < 1000; ++i) printf("line %d of the output\n", i);
    printf("tail without newline");
    _dwSetAppTitle("exiting");
    return 7;
}

/* Output still buffered when main ends (by return or by exit), with the
 * frame closed before it: the flush at the end meets the close. The status
 * stays the program's own. */
static int closing_scene(const char *how, const char *go) {
    setvbuf(stdout, NULL, _IOFBF, 256);
    printf("last words");
    _dwSetAppTitle("closing");
    wait_for_file(go);
    if (!strcmp(how, "exit")) exit(9);
    return 8;
}

static int shutdown_scene(void) {
    printf("going\n");
    _dwShutDown();
    printf("after shutdown\n");
    return 3;
}

__declspec(dllimport) int __stdcall GetScrollRange(void *w, int bar, int *lo, int *hi);
__declspec(dllimport) int __stdcall GetScrollPos(void *w, int bar);
__declspec(dllimport) int __stdcall DeleteFileA(const char *name);
__declspec(dllimport) void *__stdcall GetWindow(void *w, unsigned cmd);

/* Writes 40000 lines, then reports the console's scroll bar each time the
 * driver asks (by making the file go), passing messages on meanwhile. A
 * key ends the scene. */
static int scroll_scene(const char *result, const char *go) {
    setvbuf(stdout, NULL, _IOFBF, 16384); /* many lines a write */
    for (long i = 1; i <= 40000; ++i) printf("L%ld\n", i);
    fflush(stdout);
    void *frame = NULL;
    EnumThreadWindows(GetCurrentThreadId(), find_frame, (long)&frame);
    void *con = GetWindow(frame, 5 /* GW_CHILD */);
    char title[32];
    for (int step = 1; !kbhit(); Sleep(5)) {
        _dwYield();
        if (GetFileAttributesA(go) == 0xFFFFFFFFul) continue;
        DeleteFileA(go);
        int lo = 0, hi = 0;
        GetScrollRange(con, 1, &lo, &hi);
        open_report(result);
        fprintf(report, "%d %d %d\n", lo, hi, GetScrollPos(con, 1));
        close_report();
        sprintf(title, "reported %d", step++);
        _dwSetAppTitle(title);
    }
    getch();
    return finish(0);
}

int main(int argc, char **argv) {
    const char *scene = argc > 1 ? argv[1] : "output";
    if (!strcmp(scene, "output") && argc > 2) return output_scene(argv[2]);
    if (!strcmp(scene, "console") && argc > 2) return console_scene(argv[2]);
    if (!strcmp(scene, "input") && argc > 3) return input_scene(argv[2], argv[3]);
    if (!strcmp(scene, "commands")) return commands_scene();
    if (!strcmp(scene, "exit")) return exit_scene();
    if (!strcmp(scene, "closing") && argc > 3) return closing_scene(argv[2], argv[3]);
    if (!strcmp(scene, "picture")) return picture_scene();
    if (!strcmp(scene, "shutdown")) return shutdown_scene();
    if (!strcmp(scene, "scroll") && argc > 3) return scroll_scene(argv[2], argv[3]);
    return 99;
}
