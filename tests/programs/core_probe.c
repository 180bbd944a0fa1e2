/* Shows what a whole program sees of the library core; the first argument
 * picks what to do. */
#include <assert.h>
#include <brimrt.h>
#include <process.h>
#include <stdlib.h>
#include <string.h>
#include "probe_out.h"

/* Each routine stores its number at order[ran++] when it runs. The 40 slots leave room for the 31
   numbers, each stored once. */
static int order[40], ran;
/* The argument is both pasted into the name and turned into a string: ROUTINE(7) defines routine7,
   which records 7 and prints "7 ". Separate functions make the order of the calls visible in the
   output. */
#define ROUTINE(n) static int routine##n(void) { order[ran++] = n; out(#n " "); return 0; }
ROUTINE(0) ROUTINE(1) ROUTINE(2) ROUTINE(3) ROUTINE(4) ROUTINE(5) ROUTINE(6) ROUTINE(7)
ROUTINE(8) ROUTINE(9) ROUTINE(10) ROUTINE(11) ROUTINE(12) ROUTINE(13) ROUTINE(14) ROUTINE(15)
ROUTINE(16) ROUTINE(17) ROUTINE(18) ROUTINE(19) ROUTINE(20) ROUTINE(21) ROUTINE(22) ROUTINE(23)
ROUTINE(24) ROUTINE(25) ROUTINE(26) ROUTINE(27) ROUTINE(28) ROUTINE(29) ROUTINE(30)
static onexit_t routines[] = {
    routine0, routine1, routine2, routine3, routine4, routine5, routine6, routine7,
    routine8, routine9, routine10, routine11, routine12, routine13, routine14, routine15,
    routine16, routine17, routine18, routine19, routine20, routine21, routine22, routine23,
    routine24, routine25, routine26, routine27, routine28, routine29, routine30,
};

/* The last routine registered runs first and calls exit again. */
static int exit_again(void) {
    /* Printed before the nested exit, because control does not come back from that call to the
       return below. */
    out("again ");
    exit(3);
    return 0;
}

static int late(void) { out("late "); return 0; }

static void show_args(void) {
    /* The loop runs to i == _argc on purpose: the slot after the last argument should hold a null
       pointer, printed as "(null)". The tests use that line as the end mark of the argument list. */
    out_int(_argc);
    out("\n");
    for (int i = 0; i <= _argc; ++i) {
        out(_argv[i] ? _argv[i] : "(null)");
        out("\n");
    }
    /* Compares the pointers, not the text: "same" means that both names refer to one string. */
    out(_argv[0] == _LpPgmName ? "same\n" : "different\n");
    out(___Argc == _argc && ___Argv == _argv ? "twins\n" : "not twins\n");
    out(_LpCmdLine);
    out("\n");
}

/* Stack overflow: ask __STK for more than the stack pointer's value. */
static void huge_stack_check(void) {
    /* The request goes in eax. 0xFFFFFF00 is more than esp can hold in a 32-bit program, so
       "survived" appears only if the check lets it through and returns. */
    __asm__ volatile("movl $0xFFFFFF00, %%eax\n\tcall ___STK" ::: "eax", "memory");
    __asm__ volatile("" ::: "memory");
    out("survived\n");
}

/* A small check passes through __CHK, which removes its own argument. */
static void small_stack_check(void) {
    unsigned before, after;
    /* The push lowers esp by 4. If the callee removes its argument, both readings match; if it
       left it there, the second would be 4 lower. */
    __asm__ volatile("movl %%esp, %0\n\tpushl $256\n\tcall ___CHK\n\tmovl %%esp, %1"
                     : "=r"(before), "=r"(after) :: "memory");
    out(before == after ? "chk ok\n" : "chk unbalanced\n");
}

/* The assertion box is read and closed from a timer in its modal loop. */
__declspec(dllimport) unsigned __stdcall SetTimer(void *, unsigned, unsigned, void *);
__declspec(dllimport) int __stdcall EnumThreadWindows(unsigned long, void *, long);
__declspec(dllimport) int __stdcall GetClassNameA(void *, char *, int);
__declspec(dllimport) int __stdcall GetWindowTextA(void *, char *, int);
__declspec(dllimport) unsigned __stdcall GetDlgItemTextA(void *, int, char *, int);
__declspec(dllimport) int __stdcall PostMessageA(void *, unsigned, unsigned, long);
__declspec(dllimport) unsigned long __stdcall GetCurrentThreadId(void);

/* Called once for each window of the thread: 1 goes on to the next window, 0 ends the search.
   "#32770" is the window class of system dialogs, so other windows are passed over. */
static int __stdcall find_box(void *w, long unused) {
    char buf[256];
    (void)unused;
    GetClassNameA(w, buf, sizeof buf);
    if (strcmp(buf, "#32770") != 0) return 1;
    GetWindowTextA(w, buf, sizeof buf);
    out("caption=");
    out(buf);
    out("\n");
    GetDlgItemTextA(w, 0xFFFF, buf, sizeof buf);
    out("text=");
    out(buf);
    /* The bar marks where the text stops, so that a cut or a trailing newline can be seen in the
       output. */
    out("|\n");
    /* Posting returns at once, so the callback finishes before the box's own loop handles the
       button press. */
    PostMessageA(w, 0x0111 /* WM_COMMAND */, 1 /* IDOK */, 0);
    return 0;
}

static void __stdcall box_timer(void *w, unsigned msg, unsigned id, unsigned long t) {
    (void)w; (void)msg; (void)id; (void)t;
    EnumThreadWindows(GetCurrentThreadId(), (void *)find_box, 0);
}

int main(int argc, char **argv) {
    /* Without an argument the string is empty and matches no case, so the program goes straight on
       to show_args. */
    const char *what = argc > 1 ? argv[1] : "";
    if (!strcmp(what, "exit7")) exit(7);
    if (!strcmp(what, "return9")) return 9;
    if (!strcmp(what, "abort")) {
        onexit(late);
        abort();
    }
    if (!strcmp(what, "_exit")) {
        onexit(late);
        _exit(4);
    }
    if (!strcmp(what, "onexit")) {
        /* The loop takes 31 places, exit_again the 32nd, and late is the one too many. onexit
           returns its argument when it accepts it and NULL when it refuses. */
        for (int i = 0; i < 31; ++i) onexit(routines[i]);
        out(onexit(exit_again) == exit_again ? "32nd taken\n" : "32nd refused\n");
        out(onexit(late) == NULL ? "33rd refused\n" : "33rd taken\n");
        exit(0);
    }
    /* This case and the next two do not end the program: when they return, control runs on to
       show_args, so their line is followed by the argument listing. */
    if (!strcmp(what, "stack")) huge_stack_check();
    if (!strcmp(what, "chk")) small_stack_check();
    if (!strcmp(what, "stackavail")) {
        unsigned avail = stackavail();
        out(avail > 4096 && avail < 16u << 20 ? "stackavail ok\n" : "stackavail wrong\n");
    }
    if (!strcmp(what, "assert")) {
        /* The timer has to be set first, since the call that opens the box does not return while
           the box is up. The box's modal loop then dispatches the timer to box_timer. */
        SetTimer(0, 0, 50, (void *)box_timer);
        /* A true condition must come back without a box; the line printed next proves that it did. */
        __assert(1, "never shown", "f.c", 1);
        out("true passes\n");
        __assert(0, "a_rather_long_expression_that_does_not_fit", "probe.c", 123);
    }
    if (!strcmp(what, "wassert")) {
        SetTimer(0, 0, 50, (void *)box_timer);
        __wassert(0, "x > 0", "w.c", 77);
    }
    /* Also reached with any first argument that names no case, which is how the argument-splitting
       tests get their listing. */
    show_args();
    return 0;
}
