// Looking a variable up: the name's characters compared without regard to
// case, then "=".
#include <mbstring.h>
#include <stdlib.h>
#include <string.h>
#include "env/table.h"

// The name is compared over its length in bytes, so a name with
// double-byte characters meets the "=" of its entry where it ends.
extern "C" char *getenv(const char *name) {
    char **a = environ;
    if (!a || !name) return nullptr;
    size_t len = strlen(name);
    auto *n = reinterpret_cast<const unsigned char *>(name);
    for (; *a; ++a) {
        auto *e = reinterpret_cast<const unsigned char *>(*a);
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
