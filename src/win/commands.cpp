// The menu commands: Exit, Clear, Save As, Copy, Set Lines and About, and
// the answer to the system's low-memory notice. All act on the current
// console.
#include <stdio.h>
#include <string.h>
#include "core/locks.h"
#include "win/window.h"
#include "win32/comdlg.h"

namespace brt::win {

// Carries out the menu commands that run_command picks by id. Save As and Copy walk the current
// console's line list from its first node, holding the window mutex so that the list stays still
// meanwhile. Clearing is shared: clear_console serves both the menu and the low-memory prompt,
// which passes in its own console.
const char builtin_about_caption[] = "About BRIMOR NT Application";
const char builtin_about_text[] =
    "BRIMOR NT Application\n\n"
    "Text consoles for a program built for the Windows GUI subsystem.\n\n"
    "Runs on the brimrt run-time library.";

void clear_console(console_rec *c) {
    locks::acquire_window_mutex();
    clear_history(c);
    locks::release_window_mutex();
    blank_window(c);
}

void save_as() {
    char name[260] = "";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = state.frame;
    // The literal's own terminator supplies the second NUL that ends the filter list.
    ofn.lpstrFilter = "Result Files (*.TXT)\0*.TXT\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
    ofn.lpstrTitle = "Save File Name Selection";
    ofn.Flags = OFN_HIDEREADONLY;
    if (!GetSaveFileNameA(&ofn)) return;

    // Looked up only after the dialog closes, because messages are still handled while it is open
    // and the current console may change.
    console_rec *c = current_console();
    locks::acquire_window_mutex();
    FILE *f = fopen(name, "w");
    if (!f) {
        locks::release_window_mutex();
        MessageBoxA(nullptr, name, "Error opening file", MB_OK);
        return;
    }
    if (c)
        for (line_node *n = c->first; n; n = n->next) fprintf(f, "%s\n", n->text);
    fclose(f);
    locks::release_window_mutex();
    MessageBoxA(nullptr, name, "Data saved to file", MB_OK);
}

void copy_to_clipboard() {
    console_rec *c = current_console();
    if (!c) return;
    // Bytes of text at most; the terminator comes on top, making 65535.
    constexpr unsigned limit = 65534;
    locks::acquire_window_mutex();
    // The first pass only sizes the block, counting two bytes per line for CR and LF, and stops
    // early once the limit is reached.
    unsigned total = 0;
    for (line_node *n = c->first; n && total < limit; n = n->next)
        total += static_cast<unsigned>(strlen(n->text)) + 2;
    if (total > limit) total = limit;
    // The clipboard requires movable memory.
    HANDLE mem = GlobalAlloc(GMEM_MOVEABLE, total + 1);
    char *p = mem ? static_cast<char *>(GlobalLock(mem)) : nullptr;
    if (!p) {
        if (mem) GlobalFree(mem);
        MessageBoxA(nullptr, "Out of Memory", "Copy to Clipboard", MB_OK);
        locks::release_window_mutex();
        return;
    }
    unsigned used = 0;
    for (line_node *n = c->first; n; n = n->next) {
        unsigned len = static_cast<unsigned>(strlen(n->text));
        // Only whole lines are copied: with 65500 bytes used, a 40-character line would need
        // 65542, so copying ends before it.
        if (used + len + 2 > limit) break;
        memcpy(p + used, n->text, len);
        p[used + len] = '\r';
        p[used + len + 1] = '\n';
        used += len + 2;
    }
    p[used] = 0;
    GlobalUnlock(mem);
    if (OpenClipboard(c->window)) {
        EmptyClipboard();
        // Once SetClipboardData succeeds the system owns the block, so it is freed here only on
        // failure.
        if (!SetClipboardData(CF_TEXT, mem)) GlobalFree(mem);
        CloseClipboard();
    } else {
        GlobalFree(mem);
    }
    locks::release_window_mutex();
}

void about_box() {
    MessageBoxA(state.frame, state.about_text, state.about_caption, MB_OK | MB_ICONINFORMATION);
}

// Waits for the user's answer; anything but OK leaves the lines alone.
void low_memory(console_rec *c) {
    if (MessageBoxA(nullptr, "System has indicated low memory, Clear Lines?", "System Request",
                    MB_TASKMODAL | MB_ICONWARNING | MB_OKCANCEL) == IDOK)
        clear_console(c);
}

void run_command(unsigned id) {
    switch (id) {
    case cmd_exit:
        if (state.frame) DestroyWindow(state.frame);
        break;
    case cmd_clear:
        if (console_rec *c = current_console())
            if (!c->input_active) clear_console(c);
        break;
    case cmd_save_as: save_as(); break;
    case cmd_copy: copy_to_clipboard(); break;
    case cmd_set_lines: set_lines(); break;
    case cmd_about: about_box(); break;
    default: break;
    }
}

}  // namespace brt::win
