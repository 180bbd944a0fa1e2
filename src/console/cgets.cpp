// Line input: cgets, with backspace editing and echo.
#include <conio.h>
#include <errno.h>
#include "console/console.h"
#include "core/errors.h"
#include "core/locks.h"
#include "io/transfer.h"

namespace {

// buf[0] is the capacity; at most buf[0] - 1 characters fit before the NUL.
unsigned room_of(const char *buf) {
    // The cast keeps a capacity above 127 positive where char is signed: a byte of 0xFF gives 255,
    // so room for 254.
    unsigned cap = static_cast<unsigned char>(buf[0]);
    return cap ? cap - 1 : 0;
}

// Through the default window's line input on handle 0.
unsigned window_line(char *text, unsigned room) {
    int n = room ? brt::io::raw_read(0, text, room) : 0;
    unsigned len = 0;
    if (n > 0)
        while (len < static_cast<unsigned>(n) && text[len] != '\r' && text[len] != 0) ++len;
    return len;
}

unsigned console_line(char *text, unsigned room) {
    using namespace brt::console;
    // Held until the line is done, echo included. input_device, and putch through output_device,
    // may take lock 0 again to open a device, so the lock has to nest.
    brt::locks::handle_guard hold(0);
    HANDLE in = input_device();
    unsigned len = 0;
    if (in == INVALID_HANDLE_VALUE) return 0;
    for (;;) {
        INPUT_RECORD r;
        DWORD n = 0;
        if (!ReadConsoleInputA(in, &r, 1, &n) || n == 0) break;
        if (!counts(r)) continue;
        const KEY_EVENT_RECORD &k = r.Event.KeyEvent;
        char ch = k.uChar.AsciiChar;
        if (ch == '\r') break;
        // With room for 2 more, an 'a' with a repeat count of 3 is stored and echoed twice and the
        // third is dropped.
        for (unsigned times = k.wRepeatCount ? k.wRepeatCount : 1; times; --times) {
            if (ch == '\b') {
                if (len) {
                    // A backspace only moves the cursor, so a blank overwrites the character
                    // before the cursor steps back again.
                    putch('\b');
                    putch(' ');
                    putch('\b');
                    --len;
                }
            } else if (len < room) {
                text[len++] = ch;
                putch(static_cast<unsigned char>(ch));
            }
        }
    }
    return len;
}

}  // namespace

extern "C" char *cgets(char *buf) {
    if (!buf) {
        brt::set_errno(EINVAL);
        return nullptr;
    }
    // With a capacity of 10, up to 9 characters and the NUL take buf[2] to buf[11], so the caller
    // provides 12 bytes.
    char *text = buf + 2;
    unsigned room = room_of(buf);
    unsigned len = brt::console::window::running() ? window_line(text, room) : console_line(text, room);
    text[len] = 0;
    buf[1] = static_cast<char>(len);
    return text;
}
