// fwide: a stream's orientation, asked for or claimed. A stream without
// one takes the orientation asked for (mode > 0 wide, < 0 bytes); one that
// has it keeps it. The result is > 0 for wide, < 0 for bytes, 0 for none.
#include <stdio.h>
#include <wchar.h>
#include "core/locks.h"
#include "stdio/stream.h"

extern "C" int fwide(FILE *fp, int mode) {
    using namespace brt::stdio;
    if (!fp || !fp->link) return 0;
    brt::locks::handle_guard hold(fp->handle);
    if (mode > 0) orient(fp, WIDE_ORIENTED);
    else if (mode < 0) orient(fp, BYTE_ORIENTED);
    int o = fp->link->orientation;
    return o == WIDE_ORIENTED ? 1 : o == BYTE_ORIENTED ? -1 : 0;
}
