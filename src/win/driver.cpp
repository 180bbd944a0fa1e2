// The window procedure of both window classes, and what a console window
// does with its messages.
#include "win/window.h"

namespace brt::win {

LRESULT console_procedure(console_rec *c, HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_DESTROY:
        forget_console(c);
        return 0;
    case WM_SIZE:
        resize(c);
        return 0;
    case WM_PAINT:
        paint(c);
        return 0;
    case WM_SETFOCUS:
        SetFocus(state.frame);
        make_current(c);
        return 0;
    case WM_KILLFOCUS:
        if (reinterpret_cast<HWND>(wp) != state.frame) deactivate(c, true);
        return 0;
    case WM_MOUSEACTIVATE:
    case WM_SYSCOMMAND:
        make_current(c);
        break;
    case WM_VSCROLL:
        ShowCursor(0);
        scroll_message(c, wp);
        ShowCursor(1);
        return 0;
    case WM_COMPACTING:
        low_memory(c);
        return 0;
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

}  // namespace brt::win

using namespace brt::win;

extern "C" LRESULT WINAPI __MainDriver(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (console_rec *c = console_of_window(w)) return console_procedure(c, w, msg, wp, lp);
    // The frame, also while it is being created (before its handle is known).
    if (w == state.frame || (state.frame_creating && !state.frame)) return frame_procedure(w, msg, wp, lp);
    return DefWindowProcA(w, msg, wp, lp);
}
