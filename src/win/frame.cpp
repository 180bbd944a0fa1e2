// The frame window: its menu bar, its window procedure with the keys that
// reach the current console, and control-C and control-break as signals.
#include <signal.h>
#include "win/window.h"

namespace brt::win {

// The menus are stored in state only once the whole bar is complete, so a false return leaves the
// state as it was. The Windows menu gets no entries here.
bool build_menus() {
    HMENU file = CreatePopupMenu();
    HMENU edit = CreatePopupMenu();
    HMENU windows = CreatePopupMenu();
    HMENU help = CreatePopupMenu();
    HMENU bar = CreateMenu();
    if (!file || !edit || !windows || !help || !bar) return false;
    bool ok = AppendMenuA(file, MF_STRING, cmd_save_as, "&Save As ...") &&
              AppendMenuA(file, MF_STRING, cmd_set_lines, "Set &Lines Between Auto-Clears ...") &&
              AppendMenuA(file, MF_SEPARATOR, 0, nullptr) &&
              AppendMenuA(file, MF_STRING, cmd_exit, "E&xit") &&
              AppendMenuA(edit, MF_STRING, cmd_clear, "&Clear") &&
              AppendMenuA(edit, MF_STRING, cmd_copy, "&Copy") &&
              AppendMenuA(help, MF_STRING, cmd_about, "&About...") &&
              AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT>(file), "&File") &&
              AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT>(edit), "&Edit") &&
              AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT>(windows), "&Windows") &&
              AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT>(help), "&Help");
    if (!ok) return false;
    state.menu_bar = bar;
    state.edit_menu = edit;
    state.windows_menu = windows;
    return true;
}

namespace {

void signal_box(const char *caption, int sig) {
    MessageBoxA(state.frame, "", caption, MB_OK | MB_ICONINFORMATION);
    // The box takes the focus, so the frame may not see Control being released. If the flag stayed
    // set, the next plain C would raise SIGINT too.
    state.control_down = false;
    raise(sig);
}

void key_down(HWND w, unsigned vk) {
    if (vk == VK_CONTROL) {
        state.control_down = true;
        return;
    }
    if (vk == VK_CANCEL) {
        signal_box("SIGBREAK", SIGBREAK);
        return;
    }
    if (vk == 'C' && state.control_down) {
        signal_box("SIGINT", SIGINT);
        return;
    }
    ShowCursor(0);
    if (editing_key(vk)) {
        // Readers add 128 again and keep the low byte: VK_LEFT, 37, is queued as 165 and comes
        // back as 293 & 0xFF = 37.
        queue_key(static_cast<unsigned char>(vk + 128), special_tag);
    } else if (console_rec *c = current_console()) {
        // Letters come through here as well; scroll_key ignores them, and they reach the ring
        // through WM_CHAR.
        scroll_key(c, vk);
    }
    ShowCursor(1);
}

}  // namespace

LRESULT frame_procedure(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_DESTROY:
        if (state.font) DeleteObject(state.font);
        state.font = nullptr;
        // The hooks test state.frame before they use it, and the quit message posted next ends the
        // message loop in exit_hook.
        state.frame = nullptr;
        PostQuitMessage(0);
        return 0;
    case WM_SETFOCUS:
        activate(current_console());
        break;
    case WM_KILLFOCUS:
        deactivate(current_console(), true);
        break;
    case WM_KEYDOWN:
        key_down(w, wp);
        return 0;
    case WM_KEYUP:
        if (wp == VK_CONTROL) state.control_down = false;
        return 0;
    case WM_CHAR:
        // Enter and Backspace were already queued as special keys on WM_KEYDOWN; queuing them here
        // would deliver them twice.
        if (wp != '\r' && wp != '\b') {
            // The scan code is the tag; 255 would read back as a special key.
            unsigned char tag = static_cast<unsigned char>(lp >> 16);
            queue_key(static_cast<unsigned char>(wp), tag == special_tag ? tag - 1 : tag);
        }
        return 0;
    case WM_COMMAND: {
        unsigned id = wp & 0xFFFF;
        if (id >= console_command_base) {
            // The id is the base plus a handle, so base + 3 selects the console of handle 3; an id
            // without a console is ignored.
            if (console_rec *c = console_of_handle(static_cast<int>(id - console_command_base)))
                make_current(c);
            return 0;
        }
        // A new menu command reaches run_command only if its id lies between these two.
        if (id >= cmd_exit && id <= cmd_about) {
            run_command(id);
            return 0;
        }
        break;
    }
    default: break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

}  // namespace brt::win
