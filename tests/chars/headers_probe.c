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

    /* The 64-bit functions under each of their names (values folded to
     * fit check's long). */
    check("strtoll", 0, (long)(strtoll("-4294967296", &end, 10) >> 32), -1);
    check("_strtoi64", 0, (long)(_strtoi64("9223372036854775807", &end, 10) >> 40), 0x7FFFFF);
    check("strtoull", 0, (long)(strtoull("0x100000000", &end, 0) >> 32), 1);
    check("_strtoui64", 0, (long)(_strtoui64("18446744073709551615", &end, 10) >> 48), 0xFFFF);
    check("atoll", 0, (long)(atoll("-8589934592") >> 32), -2);
    check("_atoi64", 0, (long)(_atoi64("12884901888") >> 32), 3);
    check("wcstoll", 0, (long)(wcstoll(L"-1", &wend, 10)), -1);
    check("_wcstoi64", 0, (long)(_wcstoi64(L"17179869184", &wend, 10) >> 32), 4);
    check("wcstoull", 0, (long)(wcstoull(L"21474836480", &wend, 10) >> 32), 5);
    check("_wcstoui64", 0, (long)(_wcstoui64(L"ffffffffffff", &wend, 16) >> 32), 0xFFFF);
    check("_wtoi64", 0, (long)(_wtoi64(L"25769803776") >> 32), 6);
    check("_wtoll", 0, (long)(_wtoll(L"-30064771072") >> 32), -7);
    char b65[65];
    check("_i64toa", 0, strcmp(_i64toa(-4294967296LL, b65, 10), "-4294967296"), 0);
    check("lltoa", 0, strcmp(lltoa(-1, b65, 16), "ffffffffffffffff"), 0);
    check("_ui64toa", 0, strcmp(_ui64toa(1ULL << 63, b65, 8), "1000000000000000000000"), 0);
    check("ulltoa", 0, strcmp(ulltoa(1ULL << 40, b65, 10), "1099511627776"), 0);
    wchar_t w65[65];
    check("_i64tow", 0, _i64tow(-1, w65, 10)[1], '1');
    check("_ui64tow", 0, _ui64tow(1ULL << 35, w65, 36)[0], 'f');

    if (failures) return 1;
    out("ok\n");
    return 0;
}
