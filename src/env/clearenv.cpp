// Emptying the narrow environment; the wide array is left as it is.
#include <stdlib.h>
#include "env/table.h"

extern "C" int clearenv(void) {
    using brt::env::environ_owned;
    char **a = environ;
    if (!a) return 0;
    using array = brt::env::table<brt::env::narrow>;
    size_t n = array::count(a);
    char **b;
    if (array::is_own(a, n)) {
        for (size_t i = 0; i < n; ++i) {
            if (environ_owned[i]) brt::heap::release(a[i]);
            a[i] = nullptr;
        }
        // Shrinking in place cannot fail; should it, the larger block serves.
        b = static_cast<char **>(brt::heap::reallocate(a, 5));
        if (!b) b = a;
    } else {
        // A program's own array: it stays the program's, untouched.
        b = static_cast<char **>(brt::heap::allocate(5));
        if (!b) return -1;
    }
    b[0] = nullptr;
    array::take(b, reinterpret_cast<unsigned char *>(b + 1));
    environ_owned[0] = 0;
    return 0;
}
