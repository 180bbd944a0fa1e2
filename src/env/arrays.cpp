// The wide environment array, the ownership pointers of both arrays, and
// the wide array's construction from the narrow one.
#include <mbstring.h>
#include <stdlib.h>
#include "env/table.h"

extern "C" {
wchar_t **_wenviron;
}

namespace brt::env {

unsigned char *environ_owned;
unsigned char *wenviron_owned;
char **environ_block;
wchar_t **wenviron_block;

// Each narrow entry is converted into a buffer of its own that the wide
// array owns; one that does not convert is skipped. An entry with an
// empty value is copied as it is, not taken for a removal.
void create_wide() {
    char **a = environ;
    if (!a) return;
    for (size_t i = 0; a[i]; ++i) {
        const char *entry = a[i];
        size_t chars = _mbslen(reinterpret_cast<const unsigned char *>(entry));
        auto *buf = static_cast<wchar_t *>(heap::allocate(2 * (chars + 1)));
        if (!buf) continue;
        bool kept = false;
        if (mbstowcs(buf, entry, chars + 1) != static_cast<size_t>(-1))
            table<wide>::put(buf, 1, &kept, true);
        if (!kept) heap::release(buf);
    }
}

}  // namespace brt::env

extern "C" void __create_wide_environment(void) { brt::env::create_wide(); }
