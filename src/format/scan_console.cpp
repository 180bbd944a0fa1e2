// cscanf and vcscanf: the narrow engine over the keyboard, echoing what it
// reads (getche) and pushing back with ungetch.
#include <conio.h>
#include <errno.h>
#include <stdio.h>
#include "core/errors.h"
#include "format/scan_engine.h"

namespace brt::format {
namespace {

struct console_source {
    int get() { return getche(); }
    void unget(int c) { ungetch(c); }
};

int scan_console(const char *fmt, va_list args) {
    if (!fmt) {
        set_errno(EINVAL);
        return EOF;
    }
    return scan<char>(console_source{}, fmt, args);
}

}  // namespace
}  // namespace brt::format

extern "C" {

int vcscanf(const char *fmt, va_list args) { return brt::format::scan_console(fmt, args); }

int cscanf(const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int r = brt::format::scan_console(fmt, args);
    va_end(args);
    return r;
}

}
