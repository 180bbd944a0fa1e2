// The window hook table: what the handle layer, the console functions and
// the exit path call once the windowing system runs, and the exported
// services that reach the windows through it.
#include <defwin.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include "console/console.h"
#include "core/exit.h"
#include "heap/heap.h"
#include "win/window.h"

namespace brt::win {

namespace hooks {
// These pointers stay null until install_hooks runs; the exported services test them and return 0
// until then.
int (*set_about)(const char *caption, const char *text);
int (*set_app_title)(const char *title);
int (*set_console_title)(io::window::console c, const char *title);
int (*delete_on_close)(io::window::console c);
int (*console_yield)();
int (*console_shutdown)();
}  // namespace hooks

namespace {

console_rec *rec(io::window::console c) { return static_cast<console_rec *>(c); }

io::window::console find_hook(int h) { return console_of_handle(h); }

// Removes h from each console's list in place. kept never runs ahead of k, so no entry is
// overwritten before it is read: 3, 5, 3 without 3 becomes 5 with a count of 1. A console left
// without handles stays in state.consoles.
void detach_hook(int h) {
    for (int i = 0; i < state.console_count; ++i) {
        console_rec *c = state.consoles[i];
        int kept = 0;
        for (int k = 0; k < c->handle_count; ++k)
            if (c->handles[k] != h) c->handles[kept++] = c->handles[k];
        c->handle_count = kept;
    }
}

io::window::console open_hook(const char *title, ...) {
    int handles[16];
    int count = 0;
    va_list ap;
    va_start(ap, title);
    // The caller must end the list with -1. Handles beyond the sixteenth are read but dropped, so
    // the loop still finds the end.
    for (int h; (h = va_arg(ap, int)) != -1;)
        if (count < 16) handles[count++] = h;
    va_end(ap);
    return open_console_v(title, handles, count);
}

void close_hook(io::window::console c) {
    if (!c) return;
    make_current(rec(c));
    // This is the flag set by delete_hook, not the pointer hooks::delete_on_close. DestroyWindow
    // sends WM_DESTROY, whose handler calls forget_console, so c must not be used after it.
    // Without the flag the window stays.
    if (rec(c)->flags & delete_on_close) DestroyWindow(rec(c)->window);
}

int read_hook(io::window::console c, void *buf, unsigned n) {
    if (!c) return 0;
    make_current(rec(c));
    return read_line(rec(c), static_cast<char *>(buf), n);
}

int write_hook(io::window::console c, const void *buf, unsigned n) {
    if (!c) return 0;
    make_current(rec(c));
    return write_text(rec(c), static_cast<const unsigned char *>(buf), n);
}

// The consoles share one key ring, so a null c still waits for a key. Special keys come back as
// their virtual key code: Enter is queued as 13 + 128 = 141 and returned as 13.
int getch_hook(io::window::console c) {
    if (c) make_current(rec(c));
    key_entry k = wait_key();
    return k.tag == special_tag ? (k.key + 128) & 0xFF : k.key;
}

int kbhit_hook(io::window::console c) {
    if (c) make_current(rec(c));
    flush_scroll_bars();
    if (key_waiting()) return 1;
    // Dispatching can run frame_procedure, which fills the ring, so the ring is tested again
    // afterwards. It also keeps the windows responding while a program polls in a loop.
    dispatch_pending();
    return key_waiting() ? 1 : 0;
}

void putch_hook(io::window::console c, int ch) {
    if (!c) return;
    make_current(rec(c));
    unsigned char byte = static_cast<unsigned char>(ch);
    write_text(rec(c), &byte, 1);
}

// A null argument leaves that part alone. Each copy is made before the old text is released, so a
// failed allocation keeps the old one; if only the second fails, the new caption stays although 0
// is returned.
int about_hook(const char *caption, const char *text) {
    if (caption) {
        char *copy = static_cast<char *>(heap::allocate(strlen(caption) + 1));
        if (!copy) return 0;
        strcpy(copy, caption);
        if (state.about_caption != builtin_about_caption)
            heap::release(const_cast<char *>(state.about_caption));
        state.about_caption = copy;
    }
    if (text) {
        char *copy = static_cast<char *>(heap::allocate(strlen(text) + 1));
        if (!copy) return 0;
        strcpy(copy, text);
        if (state.about_text != builtin_about_text) heap::release(const_cast<char *>(state.about_text));
        state.about_text = copy;
    }
    return 1;
}

int app_title_hook(const char *title) {
    return title && state.frame && SetWindowTextA(state.frame, title) ? 1 : 0;
}

int console_title_hook(io::window::console c, const char *title) {
    if (!c || !title) return 0;
    make_current(rec(c));
    if (!SetWindowTextA(rec(c)->window, title)) return 0;
    // A menu_command of 0 means there is no menu entry to rename. ModifyMenuA replaces the entry's
    // flags as well, so the check mark has to be given again.
    if (unsigned id = rec(c)->menu_command)
        ModifyMenuA(state.windows_menu, id, MF_BYCOMMAND | MF_STRING | MF_CHECKED, id, title);
    DrawMenuBar(state.frame);
    return 1;
}

int delete_hook(io::window::console c) {
    if (!c) return 0;
    make_current(rec(c));
    rec(c)->flags |= delete_on_close;
    return 1;
}

int yield_hook() {
    flush_scroll_bars();
    dispatch_pending();
    return 1;
}

int shutdown_hook() {
    flushall();
    // Set before the frame goes, so that exit_hook does not wait for the user to close it. The
    // flush comes first, while there are still windows to write to.
    state.shut_down = true;
    if (state.frame) DestroyWindow(state.frame);
    return 0;
}

// Keeps the windows until the user closes the frame; everything written
// so far is flushed to them first.
void exit_hook() {
    flushall();
    flush_scroll_bars();
    if (!state.shut_down && state.frame) {
        MSG msg;
        // GetMessageA returns 0 for the quit message and -1 on failure; testing for > 0 ends the
        // loop on both.
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    exiting::window_exit_hook = nullptr;
}

}  // namespace

void install_hooks() {
    using namespace io::window;
    find_console = find_hook;
    detach_handle = detach_hook;
    open_console = open_hook;
    close_console = close_hook;
    console_read = read_hook;
    console_write = write_hook;
    console::window::console_getch = getch_hook;
    console::window::console_kbhit = kbhit_hook;
    console::window::console_putch = putch_hook;
    hooks::set_about = about_hook;
    hooks::set_app_title = app_title_hook;
    hooks::set_console_title = console_title_hook;
    hooks::delete_on_close = delete_hook;
    hooks::console_yield = yield_hook;
    hooks::console_shutdown = shutdown_hook;
    exiting::window_exit_hook = exit_hook;
}

}  // namespace brt::win

using namespace brt::win;
using brt::io::window::find_console;

extern "C" {

int _dwDeleteOnClose(int h) {
    if (!hooks::delete_on_close || !find_console) return 0;
    // A null console from the lookup is answered by the hook with 0.
    return hooks::delete_on_close(find_console(h));
}

int _dwSetAppTitle(const char *title) {
    return hooks::set_app_title ? hooks::set_app_title(title) : 0;
}

int _dwSetConTitle(int h, const char *title) {
    if (!hooks::set_console_title || !find_console) return 0;
    return hooks::set_console_title(find_console(h), title);
}

int _dwYield(void) { return hooks::console_yield ? hooks::console_yield() : 0; }

int _dwShutDown(void) { return hooks::console_shutdown ? hooks::console_shutdown() : 0; }

int _dwSetAboutDlg(const char *caption, const char *text) {
    return hooks::set_about ? hooks::set_about(caption, text) : 0;
}

}  // extern "C"
