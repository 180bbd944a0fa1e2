// The console list: opening a console window, finding consoles by handle
// and by window, the current console and its caret, and forgetting a
// console when its window goes.
#include <stdio.h>
#include <string.h>
#include "heap/heap.h"
#include "win/window.h"

namespace brt::win {

// Keeps the list of open consoles in state.consoles and moves the current mark among them.
// open_console_v creates the child window, fills in a record, appends it and makes it current.
// make_current shifts the is_current flag, then lets deactivate and activate bring the menu check,
// the caption and the caret into line. forget_console undoes all this for a destroyed window and
// passes the mark on. Running out of memory ends in out_of_memory rather than in a null for the
// caller.
void *allocate(unsigned bytes) {
    void *p = heap::allocate(bytes);
    if (!p) out_of_memory();
    return p;
}

// A console can answer to several handles, so each one's whole set is searched; null means no
// console has h.
console_rec *console_of_handle(int h) {
    for (int i = 0; i < state.console_count; ++i) {
        console_rec *c = state.consoles[i];
        for (int k = 0; k < c->handle_count; ++k)
            if (c->handles[k] == h) return c;
    }
    return nullptr;
}

console_rec *console_of_window(HWND w) {
    for (int i = 0; i < state.console_count; ++i)
        if (state.consoles[i]->window == w) return state.consoles[i];
    return nullptr;
}

// make_current clears the old flag before setting the new one, so at most one console matches;
// null when none is open.
console_rec *current_console() {
    for (int i = 0; i < state.console_count; ++i)
        if (state.consoles[i]->flags & is_current) return state.consoles[i];
    return nullptr;
}

namespace {
// Zero means the console has no entry in the windows menu, and callers test for it.
unsigned menu_id(console_rec *c) { return c->menu_command; }
}  // namespace

// Any type other than thin or block just removes the caret. has_caret records that this console
// made the caret, so that DestroyCaret is called only for its own.
void set_caret(console_rec *c, int type) {
    if (c->flags & has_caret) {
        DestroyCaret();
        c->flags &= ~has_caret;
    }
    if (type == thin_caret || type == block_caret) {
        CreateCaret(c->window, nullptr, type == block_caret ? 4 : 0, c->line_height);
        c->flags |= has_caret;
    }
}

void place_caret(console_rec *c) {
    if (!(c->flags & has_caret)) return;
    int x = 0;
    int chars = c->length + c->input_offset;
    // The line buffer holds line_capacity bytes with its NUL, so no more than this may be
    // measured.
    if (chars > line_capacity - 1) chars = line_capacity - 1;
    if (chars > 0) {
        HDC dc = GetDC(c->window);
        // Measured in the drawing font, or the caret would drift away from the text.
        HGDIOBJ old = SelectObject(dc, state.font);
        SIZE size;
        if (GetTextExtentPoint32A(dc, c->line, chars, &size)) x = size.cx;
        SelectObject(dc, old);
        ReleaseDC(c->window, dc);
    }
    SetCaretPos(x + 1, static_cast<int>(c->line_height * (c->line_count - c->top_shown)));
}

void deactivate(console_rec *c, bool keep_check) {
    if (!c) return;
    // The frame losing the focus keeps the check mark on the current
    // console: the menu cannot be seen meanwhile, and it stays right for
    // anyone who reads it.
    if (unsigned id = menu_id(c); id && !keep_check)
        CheckMenuItem(state.windows_menu, id, MF_BYCOMMAND | MF_UNCHECKED);
    // Windows does not activate child windows itself, so the caption is redrawn as inactive by
    // hand.
    SendMessageA(c->window, WM_NCACTIVATE, 0, 0);
    // caret_type is kept, which lets activate build the same caret again.
    if (c->caret_type != no_caret) set_caret(c, destroy_only);
}

void activate(console_rec *c) {
    if (!c) return;
    if (unsigned id = menu_id(c)) CheckMenuItem(state.windows_menu, id, MF_BYCOMMAND | MF_CHECKED);
    ShowWindow(c->window, SW_SHOWNORMAL);
    SendMessageA(c->window, WM_NCACTIVATE, 1, 0);
    BringWindowToTop(c->window);
    if (c->caret_type != no_caret) {
        set_caret(c, c->caret_type);
        place_caret(c);
        // A new caret starts hidden, so it is shown only once it is in place.
        ShowCaret(c->window);
    }
}

void make_current(console_rec *c) {
    console_rec *previous = current_console();
    if (previous == c) return;
    if (previous) previous->flags &= ~is_current;
    // The flags move before any window call, because those calls send messages at once and their
    // handlers must already find the new current console.
    c->flags |= is_current;
    deactivate(previous);
    activate(c);
    EnableMenuItem(state.edit_menu, cmd_clear,
                   MF_BYCOMMAND | (c->input_active ? MF_GRAYED : MF_ENABLED));
}

// Without a title the console gets a numbered one; with count 0 it has no handles and no menu
// entry. The handles are copied, so the caller keeps its array.
console_rec *open_console_v(const char *title, const int *handles, int count) {
    char numbered[32];
    if (!title) {
        sprintf(numbered, "Console %d", ++state.console_counter);
        title = numbered;
    }
    int x = state.place_x, w = state.place_w, y = state.place_y, h = state.place_h;
    // Cascades the next window, in character cells. Each step moves the left edge by 2 and narrows
    // by 2, so the right edge stays put; from 0, x runs to 22 and then starts over, y to 8.
    state.place_x += 2;
    state.place_w -= 2;
    state.place_y += 2;
    state.place_h -= 2;
    if (state.place_x > 23) {
        state.place_x = 0;
        state.place_w = 70;
    }
    if (state.place_y > 9) {
        state.place_y = 0;
        state.place_h = 27;
    }

    // Created with no size, since the font is measured only later through its own device context.
    // Messages sent during creation find no record in console_of_window yet.
    HWND window = CreateWindowExA(0, state.console_class, title,
                                  WS_CHILD | WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0,
                                  0, 0, 0, state.frame, nullptr, state.instance, nullptr);
    if (!window) return nullptr;

    auto *c = static_cast<console_rec *>(allocate(sizeof(console_rec)));
    memset(c, 0, sizeof *c);
    auto **grown = static_cast<console_rec **>(
        heap::reallocate(state.consoles, (state.console_count + 1) * sizeof(console_rec *)));
    if (!grown) out_of_memory();
    state.consoles = grown;
    state.consoles[state.console_count++] = c;
    c->window = window;
    c->line_count = c->bottom_shown = c->top_shown = 1;
    c->line = static_cast<char *>(allocate(line_capacity));
    c->line[0] = 0;
    c->caret_type = no_caret;
    // At least one slot is requested, so a console without handles never asks for zero bytes.
    c->handles = static_cast<int *>(allocate((count ? count : 1) * sizeof(int)));
    for (int i = 0; i < count; ++i) c->handles[i] = handles[i];
    c->handle_count = count;
    // Stays 0 without handles, which menu_id reports as no entry.
    if (count) c->menu_command = console_command_base + static_cast<unsigned>(handles[0]);

    c->text_colour = 0;
    c->back_colour = 15;
    c->brush = CreateSolidBrush(palette[c->back_colour]);
    // The class gives every console a device context of its own: set up
    // once here, it is drawn with directly from then on.
    TEXTMETRICA tm;
    c->dc = GetDC(window);
    SelectObject(c->dc, state.font);
    SetTextColor(c->dc, palette[c->text_colour]);
    SetBkColor(c->dc, palette[c->back_colour]);
    GetTextMetricsA(c->dc, &tm);
    c->char_width = tm.tmMaxCharWidth > 0 ? static_cast<int>(tm.tmMaxCharWidth) : 8;
    int font_height = tm.tmHeight > 0 ? static_cast<int>(tm.tmHeight) : 16;
    c->line_height = font_height + 2;
    update_scroll_bar(c);

    if (count) AppendMenuA(state.windows_menu, MF_STRING, menu_id(c), title);
    DrawMenuBar(state.frame);

    // Cells become pixels: at 8 by 16, a 70 by 27 window is 560 by 432.
    MoveWindow(window, x * c->char_width, y * font_height, w * c->char_width, h * font_height, 1);
    DeleteMenu(GetSystemMenu(window, 0), SC_CLOSE, MF_BYCOMMAND);
    ShowWindow(window, SW_SHOWNORMAL);
    // Comes last because activate checks the menu entry appended above.
    make_current(c);
    return c;
}

// The console's window has been destroyed.
void forget_console(console_rec *c) {
    // Saved now, as the record is gone by the time a successor is chosen.
    bool was_current = c->flags & is_current;
    int i = 0;
    while (i < state.console_count && state.consoles[i] != c) ++i;
    if (i == state.console_count) return;
    // Closing the gap keeps the opening order, so consoles[0] is the oldest one left.
    for (; i + 1 < state.console_count; ++i) state.consoles[i] = state.consoles[i + 1];
    --state.console_count;
    if (c->dc) ReleaseDC(c->window, c->dc);
    if (c->brush) DeleteObject(c->brush);
    if (c->flags & has_caret) DestroyCaret();
    if (unsigned id = menu_id(c)) DeleteMenu(state.windows_menu, id, MF_BYCOMMAND);
    if (state.frame) DrawMenuBar(state.frame);
    for (line_node *n = c->first, *next; n; n = next) {
        // Read before the node that holds it is released.
        next = n->next;
        heap::release(n);
    }
    heap::release(c->screen);
    heap::release(c->line);
    heap::release(c->handles);
    heap::release(c);
    // Commands and keys need a current console: the first one left takes
    // over (unless the whole frame is going).
    if (was_current && state.frame && state.console_count) make_current(state.consoles[0]);
}

}  // namespace brt::win
