// jperror: perror with the Japanese message texts.
#include <jstring.h>
#include <stdio.h>
#include "core/errors.h"

extern "C" void jperror(const char *prefix) {
    int e = brt::errno_value();
    if (prefix && *prefix) {
        fputs(prefix, stderr);
        fputs(": ", stderr);
    }
    fputs(jstrerror(e), stderr);
    fputc('\n', stderr);
}
