// Closing handles.
#include <io.h>
#include "core/errors.h"
#include "core/locks.h"
#include "io/console_hooks.h"
#include "io/handle_table.h"

namespace brt::io {

int close_handle(int h) {
    locks::handle_guard hold(h);
    // A closed handle's slot may still hold a Win32 value that now
    // belongs to something else (slot 0 is never cleared): leave it alone.
    if (!get_handle_flags(h)) return fail(EBADF);
    window::console con = window::bound_console(h, window::close_console);
    if (con) {
        window::detach_handle(h);
        window::close_console(con);
    } else if (!CloseHandle(os_handle(h))) {
        return fail(EBADF);
    }
    set_handle_flags(h, 0);
    return 0;
}

int close_number(int h) {
    if (h < 0 || static_cast<unsigned>(h) >= handle_table_size) return fail(EBADF);
    int result;
    {
        // Checked under the lock: of two threads closing one number, the
        // second finds it closed and must not free a slot that may already
        // belong to a newer open.
        locks::handle_guard hold(h);
        if (!is_open(h)) return fail(EBADF);
        result = close_handle(h);
    }
    release_handle(h);
    return result;
}

}  // namespace brt::io

extern "C" int close(int h) { return brt::io::close_number(h); }
