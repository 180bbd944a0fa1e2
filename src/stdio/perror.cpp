// Error messages on standard error: perror and _wperror.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include "core/errors.h"

extern "C" {

void perror(const char *s) {
    // Taken first: the writes below may change errno.
    int e = brt::errno_value();
    if (s && *s) {
        fputs(s, stderr);
        fputs(": ", stderr);
    }
    fputs(strerror(e), stderr);
    fputc('\n', stderr);
}

void _wperror(const wchar_t *s) {
    int e = brt::errno_value();
    if (s && *s) {
        fputws(s, stderr);
        fputws(L": ", stderr);
    }
    fputws(wcserror(e), stderr);
    fputwc(L'\n', stderr);
}

}
