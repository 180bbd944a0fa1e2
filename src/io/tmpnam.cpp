// tmpnam: relative names no file has yet, _pid.AAA to _pid.ZZZ, the
// counter running on across calls.
#include <errno.h>
#include <stdio.h>
#include "core/errors.h"
#include "io/file_names.h"

namespace brt::io {

namespace {

// 26 letters in each of the three last places.
constexpr unsigned NAME_COUNT = 26 * 26 * 26;

template <class Char, unsigned Size>
struct temp_names {
    Char name[Size];

    // "_", the process id in base 32, "." and "AA@", so that the first
    // advance gives "AAA".
    void start() {
        static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
        char text[8];
        unsigned n = 0;
        DWORD pid = GetCurrentProcessId();
        do text[n++] = digits[pid & 31]; while (pid >>= 5);
        Char *p = name;
        *p++ = '_';
        while (n) *p++ = static_cast<Char>(text[--n]);
        *p++ = '.';
        *p++ = 'A';
        *p++ = 'A';
        *p++ = 'A' - 1;
        *p = 0;
    }

    void advance() {
        Char *p = name;
        while (*p) ++p;
        for (--p; *p != '.'; --p) {
            if (*p != 'Z') {
                ++*p;
                return;
            }
            *p = 'A';
        }
        // The carry reached the dot: every letter was Z.
        start();
        advance();
    }

    Char *next(Char *buf) {
        if (!name[0]) start();
        unsigned tries = 0;
        do {
            // Once every name has been tried and found taken, none is free.
            if (tries++ == NAME_COUNT) return nullptr;
            advance();
        } while (access_error(name, 0) == 0);
        if (!buf) return name;
        Char *d = buf;
        for (const Char *s = name; (*d++ = *s++) != 0;) {
        }
        return buf;
    }
};

temp_names<char, 16> narrow_names;
temp_names<wchar_t, 14> wide_names;

template <class Char, unsigned Size>
Char *tmpnam_any(temp_names<Char, Size> &names, Char *buf) {
    int saved = errno_value();
    Char *r = names.next(buf);
    if (!r) return fail(EEXIST), nullptr;
    set_errno(saved);
    return r;
}

}  // namespace

}  // namespace brt::io

using namespace brt::io;

extern "C" {
char *tmpnam(char *buf) { return tmpnam_any(narrow_names, buf); }
wchar_t *_wtmpnam(wchar_t *buf) { return tmpnam_any(wide_names, buf); }
}
