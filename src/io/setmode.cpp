// Changing the translation mode of a handle.
#include <io.h>
#include "core/errors.h"
#include "core/locks.h"
#include "io/handle_table.h"
#include "io/open_modes.h"
#include "io/stream_hooks.h"

namespace brt::io {

// Starts out null as a namespace-scope variable, so a mode change made before it is filled skips
// the call.
void (*stream_mode_changed)(int h, bool binary);

int change_mode(int h, int mode) {
    if (!get_handle_flags(h)) return fail(EBADF);
    locks::handle_guard hold(h);
    int previous = (handle_flags[h] & HF_BINARY) ? OPEN_BINARY_FLAG : OPEN_TEXT_FLAG;
    // Asking for the current mode changes nothing and skips the hook; an unknown mode never equals
    // previous, so it reaches the EINVAL check with the flags untouched.
    if (mode != previous) {
        if (mode != OPEN_TEXT_FLAG && mode != OPEN_BINARY_FLAG) return fail(EINVAL);
        bool binary = mode == OPEN_BINARY_FLAG;
        if (binary)
            add_handle_flags(h, HF_BINARY);
        else
            clear_handle_flags(h, HF_BINARY);
        // Runs after the flag has changed, with the handle lock still held.
        if (stream_mode_changed) stream_mode_changed(h, binary);
    }
    return previous;
}

}  // namespace brt::io

extern "C" int setmode(int h, int mode) { return brt::io::change_mode(h, mode); }
