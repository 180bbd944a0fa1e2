// Message dispatch while the program runs: every write, key wait and yield
// passes the window's messages on, and the quit message that closing the
// frame posts ends the program there. Its value is the exit status only
// while main runs: once the program is ending (its last output going to
// the window), it ends with the status it was ending with.
#include <stdlib.h>
#include "core/exit.h"
#include "win/window.h"

namespace brt::win {

namespace {
[[noreturn]] void quit(const MSG &msg) {
    exiting::window_exit_hook = nullptr;
    exit(exiting::ending ? exiting::ending_status : static_cast<int>(msg.wParam));
}
}  // namespace

void dispatch_pending() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) quit(msg);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    Sleep(0);
}

void wait_message() {
    MSG msg;
    int got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) quit(msg);
    if (got < 0) {
        // No message queue to wait on: nothing can ever arrive.
        msg.wParam = 0;
        quit(msg);
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

void out_of_memory() {
    MessageBoxA(nullptr, "Out Of Memory!", "SYSTEM ERROR", MB_OK);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    exiting::window_exit_hook = nullptr;
    exit(0);
}

}  // namespace brt::win
