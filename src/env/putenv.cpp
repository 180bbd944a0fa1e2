// Updates by entry text. putenv and _wputenv mirror the change into the
// other array; _putenv and __wputenv change one array only.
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

// The mirrored half keeps the converted copy as a string of its own.
template <class E> int keep_copy(typename E::C *copy) {
    bool kept = false;
    int r = table<E>::put(copy, 1, &kept);
    if (!kept) brt::heap::release(copy);
    return r;
}

}  // namespace

extern "C" int _putenv(char *entry) { return table<narrow>::put(entry, 0, nullptr); }

extern "C" int __wputenv(wchar_t *entry) { return table<wide>::put(entry, 0, nullptr); }

extern "C" int putenv(char *entry) {
    if (table<narrow>::put(entry, 0, nullptr)) return -1;
    if (!_wenviron) return 0;
    size_t chars = _mbslen(reinterpret_cast<const unsigned char *>(entry));
    auto *copy = static_cast<wchar_t *>(brt::heap::allocate(2 * (chars + 1)));
    if (!copy) return brt::fail_dos(not_enough_memory);
    if (mbstowcs(copy, entry, chars + 1) == static_cast<size_t>(-1)) {
        brt::heap::release(copy);
        return -1;
    }
    return keep_copy<wide>(copy);
}

extern "C" int _wputenv(wchar_t *entry) {
    if (!_wenviron) brt::env::create_wide();
    if (table<wide>::put(entry, 0, nullptr)) return -1;
    size_t bytes = 2 * (wcslen(entry) + 1);
    auto *copy = static_cast<char *>(brt::heap::allocate(bytes));
    if (!copy) return brt::fail_dos(not_enough_memory);
    if (wcstombs(copy, entry, bytes) == static_cast<size_t>(-1)) {
        brt::heap::release(copy);
        return -1;
    }
    return keep_copy<narrow>(copy);
}
