/* Output for test programs that run before the library has printf:
 * straight to the standard Win32 handles. */
#ifndef PROBE_OUT_H
#define PROBE_OUT_H
#include <string.h>

__declspec(dllimport) int __stdcall WriteFile(void *, const void *, unsigned long,
                                              unsigned long *, void *);
__declspec(dllimport) void *__stdcall GetStdHandle(unsigned long);

static void write_to(unsigned long which, const char *s) {
    /* WriteFile needs somewhere to store the count when no OVERLAPPED is given; the value is not
       used. */
    unsigned long n;
    WriteFile(GetStdHandle(which), s, strlen(s), &n, 0);
}
static void out(const char *s) { write_to((unsigned long)-11, s); }
__attribute__((unused)) static void err(const char *s) { write_to((unsigned long)-12, s); }
__attribute__((unused)) static void out_int(long v) {
    char buf[16], *p = buf + sizeof buf - 1;
    /* Negating in unsigned arithmetic also works for LONG_MIN, whose positive value does not fit a
       long. */
    unsigned long u = v < 0 ? 0ul - (unsigned long)v : (unsigned long)v;
    *p = 0;
    /* Digits are written from the end backwards: -42 stores '2', '4', then '-'. The do loop runs
       at least once, so 0 prints as "0". */
    do *--p = (char)('0' + u % 10); while (u /= 10);
    if (v < 0) *--p = '-';
    out(p);
}
#endif
