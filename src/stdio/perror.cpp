// Error messages on standard error: perror and _wperror.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include "core/errors.h"
#include "stdio/error_line.h"

extern "C" {

void perror(const char *s) { brt::stdio::write_error_line(s, strerror(brt::errno_value())); }

void _wperror(const wchar_t *s) {
    // errno is read first, since the writes below may change it. A null or empty prefix is left
    // out with its colon.
    int e = brt::errno_value();
    if (s && *s) {
        fputws(s, stderr);
        fputws(L": ", stderr);
    }
    fputws(wcserror(e), stderr);
    fputwc(L'\n', stderr);
}

}
