// The DOS current drive and memory blocks.
#include <dos.h>
#include "core/errors.h"
#include "env/path_chars.h"

using namespace brt;

extern "C" {

unsigned _dos_getdrive(unsigned *drive) {
    unsigned d = env::current_drive();
    if (drive) *drive = d;
    return d;
}

// A bad drive number changes nothing; the drive count is never reported.
void _dos_setdrive(unsigned drive, unsigned *total) {
    env::set_drive(drive);
    if (total) *total = static_cast<unsigned>(-1);
}

unsigned _dos_allocmem(unsigned paragraphs, void **block) {
    if (!block) return static_cast<unsigned>(fail(EINVAL));
    if (paragraphs > 0x0FFFFFFFu) return static_cast<unsigned>(fail_dos(ERROR_NOT_ENOUGH_MEMORY));
    void *p = GlobalAlloc(GMEM_FIXED, static_cast<SIZE_T>(paragraphs) * 16);
    if (!p) return static_cast<unsigned>(fail_nt());
    *block = p;
    return 0;
}

unsigned _dos_freemem(void *block) {
    if (!block) return static_cast<unsigned>(fail(EINVAL));
    return GlobalFree(block) ? static_cast<unsigned>(fail_nt()) : 0;
}
}
