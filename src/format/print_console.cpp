// The console front-ends: cprintf and vcprintf, every byte through putch.
#include <conio.h>
#include <errno.h>
#include "core/errors.h"
#include "format/print_core.h"

namespace brt::format {

namespace {

// Every byte given to putch counts; the console takes no lock here, putch
// holds its own for each byte.
struct console_sink {
    void put(print_spec &s, char c) {
        putch(static_cast<unsigned char>(c));
        ++s.count;
    }
    void run(print_spec &s, const char *p, int n) {
        for (int i = 0; i < n; ++i) put(s, p[i]);
    }
    void fill(print_spec &s, char c, int n) {
        for (int i = 0; i < n; ++i) put(s, c);
    }
};

int print_console(const char *fmt, va_list args) {
    if (!fmt) return fail(EINVAL);
    print_spec spec;
    console_sink out;
    return run_engine<char>(spec, nullptr, fmt, args, out);
}

}  // namespace

}  // namespace brt::format

extern "C" {

int vcprintf(const char *fmt, va_list args) { return brt::format::print_console(fmt, args); }

int cprintf(const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = brt::format::print_console(fmt, args);
    va_end(args);
    return n;
}

}
