// Keyboard input: the key ring that the frame fills, waiting for keys, and
// the line editor behind reads from a console.
#include <string.h>
#include "core/locks.h"
#include "nls/mbcs.h"
#include "win/window.h"

namespace brt::win {

void queue_key(unsigned char key, unsigned char tag) {
    // Free-running indices: the ring holds 32 keys, and a 33rd replaces
    // the oldest unread one.
    if (state.key_write - state.key_read >= key_ring_size) ++state.key_read;
    state.keys[state.key_write % key_ring_size] = {key, tag};
    ++state.key_write;
}

bool key_waiting() { return state.key_write != state.key_read; }

key_entry wait_key() {
    flush_scroll_bars();
    while (!key_waiting()) {
        wait_message();
        dispatch_pending();
    }
    key_entry k = state.keys[state.key_read % key_ring_size];
    ++state.key_read;
    return k;
}

bool editing_key(unsigned vk) {
    switch (vk) {
    case VK_BACK:
    case VK_RETURN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_INSERT:
    case VK_DELETE: return true;
    default: return false;
    }
}

namespace {

int char_length(const char *text, int i, int length) {
    return i + 1 < length && nls::is_lead(static_cast<unsigned char>(text[i])) ? 2 : 1;
}

// Start of the character before position i.
int previous_char(const char *text, int i) {
    int p = 0, start = 0;
    while (p < i) {
        start = p;
        p += char_length(text, p, i);
    }
    return start;
}

void enable_clear(bool enabled) {
    EnableMenuItem(state.edit_menu, cmd_clear, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// The line editor's state: the typed text after the program's output on
// the current line (base bytes of it).
struct editor {
    console_rec *c;
    char text[line_capacity];
    int i = 0, j = 0;  // cursor and length, in bytes
    int base = 0;

    int room() const { return line_capacity - 1 - base; }

    void echo(const char *shown, int n) {
        locks::acquire_window_mutex();
        memcpy(c->line + base, shown, n);
        c->length = base + n;
        c->line[c->length] = 0;
        c->line_in_progress = 1;
        draw_current(c);
        c->length = base;
        locks::release_window_mutex();
    }
    void echo() { echo(text, j); }

    // The echo has reached the wrap width: the line shown so far becomes a
    // complete line of the history and the typing goes on below it.
    void end_echo_line() {
        locks::acquire_window_mutex();
        memcpy(c->line + base, text, j);
        c->length = base + j;
        end_line(c);
        locks::release_window_mutex();
        base = 0;
        i = j = 0;
    }

    void remove(int at, int n) {
        memmove(text + at, text + at + n, j - at - n);
        j -= n;
    }

    bool insert(int at, const unsigned char *bytes, int n) {
        if (j + n > room()) return false;
        memmove(text + at + n, text + at, j - at);
        memcpy(text + at, bytes, n);
        j += n;
        return true;
    }
};

}  // namespace

int read_line(console_rec *c, char *buf, unsigned size) {
    if (!size) return 0;
    show_line(c, c->line_count, true);
    c->caret_type = thin_caret;
    set_caret(c, thin_caret);
    c->input_active = 1;
    if (c->flags & is_current) enable_clear(false);

    editor ed;
    ed.c = c;
    locks::acquire_window_mutex();
    if (c->last && !c->last->complete) {
        int len = static_cast<int>(strlen(c->last->text));
        memcpy(c->line, c->last->text, len + 1);
        c->length = len;
    } else {
        c->length = 0;
    }
    // A carriage return that ended the output puts the typing at column 0.
    if (c->flags & after_cr) c->length = 0;
    ed.base = c->length;
    locks::release_window_mutex();

    unsigned got = 0;
    bool insert_mode = false;
    bool literal = false;
    for (;;) {
        c->input_offset = ed.i;
        place_caret(c);
        ShowCaret(c->window);
        key_entry k = wait_key();
        HideCaret(c->window);
        bool special = k.tag == special_tag && !literal;
        unsigned vk = (k.key + 128) & 0xFF;
        if (special) {
            if (vk == VK_RETURN) break;
            switch (vk) {
            case VK_LEFT:
                if (ed.i > 0) ed.i = previous_char(ed.text, ed.i);
                break;
            case VK_RIGHT:
                if (ed.i < ed.j) ed.i += char_length(ed.text, ed.i, ed.j);
                break;
            case VK_INSERT:
                insert_mode = !insert_mode;
                c->caret_type = insert_mode ? block_caret : thin_caret;
                set_caret(c, c->caret_type);
                break;
            case VK_BACK:
                if (ed.i > 0) {
                    int p = previous_char(ed.text, ed.i);
                    ed.remove(p, ed.i - p);
                    ed.i = p;
                }
                break;
            case VK_DELETE:
                if (ed.i < ed.j) ed.remove(ed.i, char_length(ed.text, ed.i, ed.j));
                break;
            default: break;
            }
        } else {
            unsigned char ch = k.tag == special_tag ? static_cast<unsigned char>(vk) : k.key;
            if (ch == 22 && !literal) {
                // Control-V: the next key is taken as it is; "^" marks the place.
                char shown[line_capacity];
                memcpy(shown, ed.text, ed.j);
                int n = ed.j;
                if (ed.i < ed.j && !insert_mode) {
                    shown[ed.i] = '^';
                } else if (n < ed.room()) {
                    memmove(shown + ed.i + 1, shown + ed.i, n - ed.i);
                    shown[ed.i] = '^';
                    ++n;
                }
                ed.echo(shown, n);
                literal = true;
                continue;
            }
            literal = false;
            unsigned cap = size - got;  // the caller's room left
            int limit = c->wrap_width - 2;
            if (insert_mode || ed.i == ed.j) {
                bool fits = static_cast<unsigned>(ed.j) < cap &&
                            (!insert_mode || limit <= 0 || ed.base + ed.j < limit);
                if (fits && ed.insert(ed.i, &ch, 1)) ++ed.i;
            } else {
                // Overwriting: a double-byte character under the cursor goes
                // as a whole and the rest moves to absorb the difference.
                ed.remove(ed.i, char_length(ed.text, ed.i, ed.j));
                if (ed.insert(ed.i, &ch, 1)) ++ed.i;
            }
        }
        ed.echo();
        int limit = c->wrap_width - 2;
        if ((limit > 0 && ed.base + ed.j >= limit) || ed.j >= ed.room()) {
            unsigned n = static_cast<unsigned>(ed.j);
            if (n > size - got) n = size - got;
            memcpy(buf + got, ed.text, n);
            got += n;
            ed.end_echo_line();
            if (got >= size) break;
        }
    }

    c->caret_type = no_caret;
    set_caret(c, destroy_only);
    ed.echo();
    unsigned n = static_cast<unsigned>(ed.j);
    if (n > size - got) n = size - got;
    memcpy(buf + got, ed.text, n);
    got += n;
    locks::acquire_window_mutex();
    memcpy(c->line + ed.base, ed.text, ed.j);
    c->length = ed.base + ed.j;
    c->flags &= ~after_cr;
    end_line(c);
    locks::release_window_mutex();
    c->input_offset = 0;
    c->input_active = 0;
    if (c->flags & is_current) enable_clear(true);

    if (got == 0) {
        buf[0] = '\n';
        return 1;
    }
    if (got + 2 < size) {
        buf[got++] = '\r';
        buf[got++] = '\n';
    }
    return static_cast<int>(got);
}

}  // namespace brt::win
