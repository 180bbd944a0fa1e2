// Looking a variable up: the name's characters compared without regard to
// case, then "=".
#include <mbstring.h>
#include <stdlib.h>
#include <string.h>
#include "env/table.h"

namespace {
unsigned fold_ascii(unsigned c) { return c - 'a' < 26u ? c - ('a' - 'A') : c; }
}  // namespace

// The name is compared over its length in bytes, so a name with
// double-byte characters meets the "=" of its entry where it ends.
extern "C" char *getenv(const char *name) {
    char **a = environ;
    if (!a || !name) return nullptr;
    size_t len = strlen(name);
    auto *n = reinterpret_cast<const unsigned char *>(name);
    // Entries whose first byte is an ASCII character that differs from
    // the name's, case apart, cannot match: most are passed over here.
    unsigned first = len ? fold_ascii(n[0]) : 0x100;
    for (; *a; ++a) {
        auto *e = reinterpret_cast<const unsigned char *>(*a);
        if (first < 0x80 && e[0] < 0x80 && fold_ascii(e[0]) != first) continue;
        if (!_mbsnbicmp(n, e, len) && e[len] == '=') return *a + len + 1;
    }
    return nullptr;
}

extern "C" wchar_t *_wgetenv(const wchar_t *name) {
    if (!_wenviron) brt::env::create_wide();
    wchar_t **a = _wenviron;
    if (!a || !name) return nullptr;
    size_t len = wcslen(name);
    for (; *a; ++a)
        if (!wcsnicmp(name, *a, len) && (*a)[len] == L'=') return *a + len + 1;
    return nullptr;
}
