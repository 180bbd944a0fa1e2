// The console devices and the default-window routine slots.
#include "console/console.h"
#include "core/locks.h"

namespace brt::console {

namespace {

HANDLE conin = INVALID_HANDLE_VALUE;
HANDLE conout = INVALID_HANDLE_VALUE;

HANDLE open_device(HANDLE &slot, const char *name, DWORD access, DWORD share) {
    locks::handle_guard hold(0);
    // Tested again under the lock: another thread may have opened the device since the caller's
    // unlocked test, and a second open would overwrite the first handle and leak it.
    if (slot == INVALID_HANDLE_VALUE)
        slot = CreateFileA(name, access, share, nullptr, OPEN_EXISTING, 0, nullptr);
    return slot;
}

}  // namespace

HANDLE input_device() {
    // Read once into a local, so the value tested is the value returned; after a successful open
    // this path takes no lock.
    HANDLE h = conin;
    return h != INVALID_HANDLE_VALUE ? h : open_device(conin, "conin$", GENERIC_READ, FILE_SHARE_READ);
}

HANDLE output_device() {
    HANDLE h = conout;
    return h != INVALID_HANDLE_VALUE ? h : open_device(conout, "conout$", GENERIC_WRITE, FILE_SHARE_WRITE);
}

namespace window {
int (*console_getch)(io::window::console c);
int (*console_kbhit)(io::window::console c);
void (*console_putch)(io::window::console c, int ch);
}  // namespace window

}  // namespace brt::console
