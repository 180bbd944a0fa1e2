// Screen output: putch and cputs.
#include <conio.h>
#include <errno.h>
#include "console/console.h"
#include "core/errors.h"
#include "core/locks.h"

using namespace brt::console;

extern "C" {

// A missing console output device swallows the character; c is returned
// all the same.
int putch(int c) {
    if (window::running() && window::console_putch) {
        window::console_putch(brt::io::window::find_console(1), c);
        return c;
    }
    // The device is opened (under handle lock 0) before handle lock 1 is
    // taken: cgets holds lock 0 while it echoes under lock 1.
    HANDLE out = output_device();
    brt::locks::handle_guard hold(1);
    if (out != INVALID_HANDLE_VALUE) {
        char b = static_cast<char>(c);
        DWORD done;
        WriteFile(out, &b, 1, &done, nullptr);
    }
    return c;
}

int cputs(const char *s) {
    if (!s) return brt::fail(EINVAL);
    while (*s) putch(static_cast<unsigned char>(*s++));
    return 0;
}

}
