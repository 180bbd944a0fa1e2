// Direct console I/O internals: the console devices and the default-window
// routines that take over when the windowing system runs.
#pragma once
#include "io/console_hooks.h"
#include "win32/kernel.h"

namespace brt::console {

// "conin$" and "conout$", opened on first use and kept for the process;
// INVALID_HANDLE_VALUE while they cannot be opened (tried again next time).
HANDLE input_device();
HANDLE output_device();

// A key event that counts: key down, and not Shift, Control or Alt alone.
inline bool counts(const INPUT_RECORD &r) {
    if (r.EventType != KEY_EVENT || !r.Event.KeyEvent.bKeyDown) return false;
    WORD vk = r.Event.KeyEvent.wVirtualKeyCode;
    return vk != VK_SHIFT && vk != VK_CONTROL && vk != VK_MENU;
}

// The default windowing system's console routines. Each is null until that
// system starts and fills it; a filled console_getch means it is running.
namespace window {
extern int (*console_getch)(io::window::console c);
extern int (*console_kbhit)(io::window::console c);
extern void (*console_putch)(io::window::console c, int ch);
inline bool running() { return console_getch && io::window::find_console; }
}  // namespace window

// The key reader: the next key from the console input device, an extended
// key as 0 and then its scan code, a held key once per repeat. -1 when the
// device cannot be read. Called under handle lock 0.
int read_key(HANDLE in);
// Whether the key reader still owes part of the last key.
bool key_pending();

}  // namespace brt::console
