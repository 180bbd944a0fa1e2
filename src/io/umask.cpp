/*
 * Keeps only bits 0x180 of the new mask and returns the previous value.
 */
#include <io.h>
#include "io/umask.h"

namespace brt::io {
int umask_value;
}

extern "C" int umask(int mask) {
    int previous = brt::io::umask_value;
    brt::io::umask_value = mask & 0x180;
    return previous;
}
