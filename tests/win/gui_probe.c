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

static FILE *report;

static void open_report(const char *path) {
    report = fopen(path, "w");
    if (!report) exit(90);
}

static void close_report(void) {
    fclose(report);
    report = NULL;
}

/* Waits, without passing on any message, until the driver makes the file. */
static void wait_for_file(const char *path) {
    for (int i = 0; i < 1000 && GetFileAttributesA(path) == 0xFFFFFFFFul; ++i) Sleep(10);
}

static int output_scene(void) {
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
    close_report();
    _dwSetAppTitle("opened");
    getch();
    _dwSetConTitle(h, "Renamed");
    _dwSetAppTitle("renamed");
    getch();
    open_report(result);
    fprintf(report, "delete %d\n", _dwDeleteOnClose(h));
    int dup_h = dup(h);
    fprintf(report, "close %d\n", close(h));
    errno = 0;
    int again = close(h);
    fprintf(report, "close again %d errno %d\n", again, errno);
    fprintf(report, "close dup %d\n", close(dup_h));
    close_report();
    _dwSetAppTitle("closed");
    getch();
    return 0;
}

static void record_line(const char *what, const char *s) {
    fprintf(report, "%s [", what);
    for (; *s; ++s) {
        if ((unsigned char)*s < 32) fprintf(report, "\\x%02x", (unsigned char)*s);
        else fputc(*s, report);
    }
    fprintf(report, "]\n");
}

static int input_scene(const char *result, const char *go) {
    char buf[200];
    open_report(result);
    _dwSetAppTitle("gets");
    if (!gets(buf)) return 92;
    record_line("gets", buf);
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

static int commands_scene(void) {
    _dwSetAboutDlg(NULL, "custom about text");
    signal(SIGINT, on_interrupt);
    signal(SIGBREAK, on_interrupt);
    for (int i = 0; i < 5; ++i) printf("p%d\n", i);
    _dwSetAppTitle("ready");
    getch();
    for (int i = 0; i < 7; ++i) printf("n%d\n", i);
    _dwSetAppTitle("more");
    getch();
    printf("interrupts %d\n", interrupts);
    _dwSetAppTitle("interrupts");
    getch();
    return 0;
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
    getch();
    return 0;
}

static int exit_scene(void) {
    for (int i = 0; i < 1000; ++i) printf("line %d of the output\n", i);
    printf("tail without newline");
    _dwSetAppTitle("exiting");
    return 7;
}

static int shutdown_scene(void) {
    printf("going\n");
    _dwShutDown();
    printf("after shutdown\n");
    return 3;
}

static int scroll_scene(void) {
    for (long i = 1; i <= 40000; ++i) printf("L%ld\n", i);
    _dwSetAppTitle("scrolled");
    getch();
    return 0;
}

int main(int argc, char **argv) {
    const char *scene = argc > 1 ? argv[1] : "output";
    if (!strcmp(scene, "output")) return output_scene();
    if (!strcmp(scene, "console") && argc > 2) return console_scene(argv[2]);
    if (!strcmp(scene, "input") && argc > 3) return input_scene(argv[2], argv[3]);
    if (!strcmp(scene, "commands")) return commands_scene();
    if (!strcmp(scene, "exit")) return exit_scene();
    if (!strcmp(scene, "picture")) return picture_scene();
    if (!strcmp(scene, "shutdown")) return shutdown_scene();
    if (!strcmp(scene, "scroll")) return scroll_scene();
    return 99;
}
