// The single transfer under every read and write: the default-window
// console bound to the handle, or the Win32 file functions.
#include "io/console_hooks.h"
#include "io/handle_table.h"
#include "io/transfer.h"

namespace brt::io {

bool device_read(int h, void *buf, unsigned n, DWORD *done) {
    if (window::console con = window::bound_console(h, window::console_read)) {
        int got = window::console_read(con, buf, n);
        *done = got > 0 ? static_cast<DWORD>(got) : 0;
        return true;
    }
    return ReadFile(os_handle(h), buf, n, done, nullptr);
}

bool device_write(int h, const void *buf, unsigned n, DWORD *done) {
    if (window::console con = window::bound_console(h, window::console_write)) {
        int put = window::console_write(con, buf, n);
        *done = put > 0 ? static_cast<DWORD>(put) : 0;
        return true;
    }
    return WriteFile(os_handle(h), buf, n, done, nullptr);
}

}  // namespace brt::io
