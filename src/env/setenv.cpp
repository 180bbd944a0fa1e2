// Updates by name and value. setenv and _wsetenv mirror the change into
// the other array; _setenv and __wsetenv change one array only.
#include <mbstring.h>
#include <stdlib.h>
#include <string.h>
#include "core/errors.h"
#include "env/table.h"

namespace {

using brt::env::narrow;
using brt::env::table;
using brt::env::wide;

constexpr unsigned not_enough_memory = 8;

// A converted copy of a name or value for the other array; a null text
// stays null. *ok is false when memory or the conversion failed.
wchar_t *widen(const char *s, bool *ok) {
    if (!s) return nullptr;
    size_t chars = _mbslen(reinterpret_cast<const unsigned char *>(s));
    auto *w = static_cast<wchar_t *>(brt::heap::allocate(2 * (chars + 1)));
    if (!w) {
        brt::fail_dos(not_enough_memory);
    } else if (mbstowcs(w, s, chars + 1) == static_cast<size_t>(-1)) {
        brt::heap::release(w);
        w = nullptr;
    }
    if (!w) *ok = false;
    return w;
}

char *narrow_copy(const wchar_t *s, bool *ok) {
    if (!s) return nullptr;
    size_t bytes = 2 * (wcslen(s) + 1);
    auto *m = static_cast<char *>(brt::heap::allocate(bytes));
    if (!m) {
        brt::fail_dos(not_enough_memory);
    } else if (wcstombs(m, s, bytes) == static_cast<size_t>(-1)) {
        brt::heap::release(m);
        m = nullptr;
    }
    if (!m) *ok = false;
    return m;
}

}  // namespace

extern "C" int _setenv(const char *name, const char *value, int overwrite) {
    return table<narrow>::set(name, value, overwrite);
}

extern "C" int __wsetenv(const wchar_t *name, const wchar_t *value, int overwrite) {
    if (!_wenviron) brt::env::create_wide();
    return table<wide>::set(name, value, overwrite);
}

extern "C" int setenv(const char *name, const char *value, int overwrite) {
    if (table<narrow>::set(name, value, overwrite)) return -1;
    if (!_wenviron) return 0;
    bool ok = true;
    wchar_t *wname = widen(name, &ok);
    wchar_t *wvalue = ok ? widen(value, &ok) : nullptr;
    int r = ok ? table<wide>::set(wname, wvalue, overwrite) : -1;
    brt::heap::release(wname);
    brt::heap::release(wvalue);
    return r;
}

extern "C" int _wsetenv(const wchar_t *name, const wchar_t *value, int overwrite) {
    if (!_wenviron) brt::env::create_wide();
    if (table<wide>::set(name, value, overwrite)) return -1;
    bool ok = true;
    char *mname = narrow_copy(name, &ok);
    char *mvalue = ok ? narrow_copy(value, &ok) : nullptr;
    int r = ok ? table<narrow>::set(mname, mvalue, overwrite) : -1;
    brt::heap::release(mname);
    brt::heap::release(mvalue);
    return r;
}
