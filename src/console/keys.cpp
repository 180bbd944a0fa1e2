// Keyboard input: getch, getche, ungetch and kbhit over the key reader.
#include <conio.h>
#include "console/console.h"
#include "core/locks.h"

int _cbyte;

namespace brt::console {

namespace {

enum class reader { ready, repeating, scan_pending };

// Shared by all threads, as the push-back is.
reader state = reader::ready;
int last_char;
unsigned remaining;
int pending_scan;

}  // namespace

int read_key(HANDLE in) {
    switch (state) {
    case reader::repeating:
        --remaining;
        if (last_char == 0) state = reader::scan_pending;
        else if (remaining == 0) state = reader::ready;
        return last_char;
    case reader::scan_pending:
        state = remaining ? reader::repeating : reader::ready;
        return pending_scan;
    case reader::ready: break;
    }
    INPUT_RECORD r;
    do {
        DWORD n = 0;
        if (in == INVALID_HANDLE_VALUE || !ReadConsoleInputA(in, &r, 1, &n) || n == 0) return -1;
    } while (!counts(r));
    const KEY_EVENT_RECORD &k = r.Event.KeyEvent;
    remaining = k.wRepeatCount ? k.wRepeatCount - 1u : 0u;
    unsigned char ch = static_cast<unsigned char>(k.uChar.AsciiChar);
    if ((k.dwControlKeyState & ENHANCED_KEY) || ch == 0) {
        last_char = 0;
        pending_scan = k.wVirtualScanCode;
        state = reader::scan_pending;
        return 0;
    }
    last_char = ch;
    state = remaining ? reader::repeating : reader::ready;
    return ch;
}

bool key_pending() { return state != reader::ready; }

}  // namespace brt::console

using namespace brt::console;

extern "C" {

int getch(void) {
    if (int c = _cbyte) {
        _cbyte = 0;
        return c;
    }
    if (window::running()) return window::console_getch(brt::io::window::find_console(0));
    brt::locks::handle_guard hold(0);
    HANDLE in = input_device();
    DWORD mode = 0;
    bool have_mode = in != INVALID_HANDLE_VALUE && GetConsoleMode(in, &mode);
    if (have_mode) SetConsoleMode(in, 0);
    int c = read_key(in);
    if (have_mode) SetConsoleMode(in, mode);
    return c;
}

int getche(void) {
    bool pushed = _cbyte != 0;
    int c = getch();
    if (c != -1 && !pushed) putch(c);
    return c;
}

int ungetch(int c) {
    if (_cbyte) return -1;
    _cbyte = c;
    return c;
}

// A key is waiting also when the reader owes the rest of the last one (a
// scan code or repeats) or a character is pushed back: getch returns at
// once in both cases, so a loop that drains keys while kbhit holds sees them.
int kbhit(void) {
    if (_cbyte || key_pending()) return 1;
    if (window::running()) return window::console_kbhit(brt::io::window::find_console(0));
    brt::locks::handle_guard hold(0);
    HANDLE in = input_device();
    if (in == INVALID_HANDLE_VALUE) return 0;
    for (;;) {
        INPUT_RECORD r;
        DWORD n = 0;
        if (!PeekConsoleInputA(in, &r, 1, &n) || n == 0) return 0;
        if (counts(r)) return 1;
        if (!ReadConsoleInputA(in, &r, 1, &n)) return 0;
    }
}

}
