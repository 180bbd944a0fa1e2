// Emptying the narrow environment; the wide array is left as it is.
#include <stdlib.h>
#include "env/table.h"

extern "C" int clearenv(void) {
    using brt::env::environ_owned;
    char **a = environ;
    if (!a) return 0;
    size_t n = brt::env::table<brt::env::narrow>::count(a);
    char **b;
    if (environ_owned == reinterpret_cast<unsigned char *>(a + n + 1)) {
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
    environ = b;
    environ_owned = reinterpret_cast<unsigned char *>(b + 1);
    environ_owned[0] = 0;
    return 0;
}
