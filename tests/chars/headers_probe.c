/* Built with brimcc -Werror: the class macros of <ctype.h> must agree with
 * the exported functions for every byte and EOF, and the declarations of
 * <stdlib.h>, <wchar.h> and <wctype.h> must serve a C program. Negative plain chars
 * are included: the macros give them the classes of their byte. Prints "ok" or the
 * first mismatch; exits 0 only when all agree. */
#include <ctype.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <wctype.h>
#include "../programs/probe_out.h"

static int failures;

static void check(const char *what, int c, long got, long want) {
    if (got == want) return;
    if (failures++ < 10) {
        out(what);
        out(" ");
        out_int(c);
        out(": ");
        out_int(got);
        out(" != ");
        out_int(want);
        out("\n");
    }
}

#define CHECK_CLASS(name)                                                  \
    do {                                                                   \
        /* the exported function, not the macro nor a compiler built-in */ \
        int (*volatile fn)(int) = name;                                    \
        for (int c = -128; c <= 255; ++c) check(#name, c, name(c), fn(c)); \
    } while (0)

int main(void) {
    CHECK_CLASS(isalnum);
    CHECK_CLASS(isalpha);
    CHECK_CLASS(iscntrl);
    CHECK_CLASS(isdigit);
    CHECK_CLASS(isgraph);
    CHECK_CLASS(islower);
    CHECK_CLASS(isprint);
    CHECK_CLASS(ispunct);
    CHECK_CLASS(isspace);
    CHECK_CLASS(isupper);
    CHECK_CLASS(isxdigit);
    CHECK_CLASS(isascii);
    CHECK_CLASS(__isascii);
    check("isascii", 0x80, isascii(0x80), 0);
    check("isascii", -1, isascii(-1), 0);
    check("isdigit", '7', isdigit('7'), 0x20);
    check("table", 'A', _IsTable['A' + 1], 0x58);

    /* A macro argument is evaluated once. */
    const char *p = "a1";
    int hits = 0;
    while (*p) hits += isalpha(*p++) != 0;
    check("isalpha(*p++)", 0, hits, 1);

    check("toupper", 'q', toupper('q'), 'Q');
    check("_tolower", 'Q', _tolower('Q'), 'q');
    check("iswalpha", 0x141, iswalpha(0x141), 0);
    check("iswctype", 'a', iswctype(L'a', wctype("lower")) != 0, 1);
    check("towupper", 'a', towupper(L'a'), 'A');
    check("_utoupper", 0x10061, _utoupper(0x10061), 0x41);

    char *end;
    check("strtol", 0, strtol(" -0x1f", &end, 0), -31);
    check("atoi", 0, atoi(" 42"), 42);
    wchar_t *wend;
    check("wcstoul", 0, (long)wcstoul(L"777", &wend, 8), 511);
    check("_uatol", 0, _uatol(L"-9"), -9);
    char buf[33];
    check("itoa", 0, strcmp(itoa(-5, buf, 10), "-5"), 0);
    check("_ltoa", 0, strcmp(_ltoa(255, buf, 16), "ff"), 0);
    wchar_t wbuf[33];
    check("_ultoa", 0, _ultoa(-7, wbuf, 10)[0], '-');
    check("_uultoa", 0, _uultoa(35, wbuf, 36)[0], 'z');
    check("_atouni", 0, _atouni(wbuf, "hi")[1], 'i');

    if (failures) return 1;
    out("ok\n");
    return 0;
}
