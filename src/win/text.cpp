// Text output into a console: the current line, the line history, and
// drawing rows from the history into the window and its screen image.
#include <stddef.h>
#include <string.h>
#include "core/locks.h"
#include "heap/heap.h"
#include "nls/mbcs.h"
#include "win/window.h"

namespace brt::win {

namespace {

// Turns bytes written to a console into numbered lines, keeps them in a linked history and draws
// them. write_text gathers characters in the line buffer; end_line moves a finished line into the
// history and advances the view, while commit_line stores an unfinished one as an incomplete last
// node, which the next write takes up again. draw_row puts text on the window and into the screen
// cells, and paint repaints from those cells alone. Lines and rows count from 1, and only rows 1
// to rows - 1 are drawn.
constexpr unsigned blank = ' ';

// The console window's device context: its own one, which keeps the font
// and colours, else a common one set up for the occasion.
struct console_dc {
    console_rec *c;
    HDC dc;
    HGDIOBJ old_font = nullptr;
    explicit console_dc(console_rec *con) : c(con), dc(con->dc) {
        if (dc) return;
        dc = GetDC(con->window);
        old_font = SelectObject(dc, state.font);
        SetTextColor(dc, palette[c->text_colour]);
        SetBkColor(dc, palette[c->back_colour]);
    }
    ~console_dc() {
        // The console's own context stays as it is; a common one gets its old font back before it
        // is released.
        if (c->dc) return;
        SelectObject(dc, old_font);
        ReleaseDC(c->window, dc);
    }
    console_dc(const console_dc &) = delete;
};

line_node *new_node(const char *text, int length, unsigned char complete) {
    // The size is the header up to the text, plus the text and its NUL.
    auto *n = static_cast<line_node *>(allocate(offsetof(line_node, text) + length + 1));
    n->next = n->prev = nullptr;
    n->complete = complete;
    memcpy(n->text, text, length);
    n->text[length] = 0;
    return n;
}

void append_node(console_rec *c, line_node *n) {
    n->prev = c->last;
    if (c->last) c->last->next = n;
    else c->first = n;
    c->last = n;
}

// The last node gets the current line's text.
void replace_last(console_rec *c, unsigned char complete) {
    // Needs a last node. Its prev link is read first because reallocation may move the node, after
    // which the neighbour's link or c->first must be set anew.
    line_node *old = c->last;
    line_node *prev = old->prev;
    auto *n = static_cast<line_node *>(
        heap::reallocate(old, offsetof(line_node, text) + c->length + 1));
    if (!n) out_of_memory();
    memcpy(n->text, c->line, c->length);
    n->text[c->length] = 0;
    n->complete = complete;
    n->next = nullptr;
    n->prev = prev;
    if (prev) prev->next = n;
    else c->first = n;
    c->last = n;
}

// Stores one character (one or two bytes) at the column; ends the line when
// it reaches the wrap width or would not fit in the line buffer. True when
// the line ended.
bool put_char(console_rec *c, int &col, const unsigned char *bytes, int n) {
    // Keeps the last byte of the buffer for the NUL: at column 128 a two-byte character would need
    // 130, so the line ends first and the character opens the next one.
    if (col + n > line_capacity - 1) {
        if (c->length < col) c->length = col;
        end_line(c);
        col = 0;
    }
    memcpy(c->line + col, bytes, n);
    col += n;
    // After a carriage return the column lies inside the text, so characters overwrite it and the
    // rest stays: "abc", return, "x" leaves "xbc".
    if (col > c->length) c->length = col;
    c->line[c->length] = 0;
    // A wrap width of 82 ends the line at 80 bytes; with a width of 2 or less only the buffer's
    // size limits it.
    int limit = c->wrap_width - 2;
    if ((limit > 0 && c->length >= limit) || c->length >= line_capacity - 1) {
        end_line(c);
        col = 0;
        return true;
    }
    return false;
}

int row_of(console_rec *c, long line) { return static_cast<int>(line - c->top_shown + 1); }

}  // namespace

line_node *find_line(console_rec *c, long n) {
    if (n < 1 || !c->last) return nullptr;
    // After a complete last node the line being written has no node yet: with line_count 10 the
    // last stored line is 9.
    long last_number = c->last->complete ? c->line_count - 1 : c->line_count;
    if (n > last_number) return nullptr;
    line_node *p;
    if (n <= last_number / 2) {
        p = c->first;
        for (long k = 1; k < n && p; ++k) p = p->next;
    } else {
        p = c->last;
        for (long k = last_number; k > n && p; --k) p = p->prev;
    }
    return p;
}

void draw_row(console_rec *c, HDC dc, int row, const char *text) {
    if (row < 1 || row > c->rows - 1 || !c->screen || c->columns <= 0) return;
    unsigned *cells = c->screen + (row - 1) * c->columns;
    char bytes[2 * 512];
    int cols = c->columns > 512 ? 512 : c->columns;
    int out = 0;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text ? text : "");
    for (int col = 0; col < cols; ++col) {
        unsigned cell = blank;
        if (*p) {
            // A double-byte character takes one cell, lead byte in the high half: 0x82 and 0xA0
            // become 0x82A0. A lead byte just before the NUL is kept as a single byte, so the loop
            // can't run past the end.
            if (nls::is_lead(*p) && p[1]) {
                cell = (static_cast<unsigned>(p[0]) << 8) | p[1];
                bytes[out++] = static_cast<char>(*p++);
            } else {
                cell = *p;
            }
            bytes[out++] = static_cast<char>(*p++);
        } else {
            // Padding to the full width wipes whatever longer text the row showed before.
            bytes[out++] = ' ';
        }
        cells[col] = cell;
    }
    int y = (row - 1) * c->line_height;
    TextOutA(dc, 0, y, bytes, out);
    // The row is now current on screen; a pending repaint of it (from a
    // scroll) would only draw it again.
    RECT r = {0, y, c->client.right, y + c->line_height};
    ValidateRect(c->window, &r);
}

// Draws the line being written (or edited) on its row.
void draw_current(console_rec *c) {
    int row = row_of(c, c->line_count);
    if (row < 1 || row > c->rows - 1) return;
    console_dc dc(c);
    c->line[c->length] = 0;
    draw_row(c, dc.dc, row, c->line);
}

void end_line(console_rec *c) {
    c->line[c->length] = 0;
    // A line committed earlier as incomplete is completed in its own node, so it isn't stored
    // twice.
    if (!c->last || c->last->complete) append_node(c, new_node(c->line, c->length, 1));
    else replace_last(c, 1);
    if (!c->batch) {
        int row = row_of(c, c->line_count);
        if (row >= 1 && row <= c->rows - 1) {
            console_dc dc(c);
            draw_row(c, dc.dc, row, c->line);
        }
    }
    c->length = 0;
    c->line[0] = 0;
    c->line_in_progress = 0;
    long ended = c->line_count++;
    // Past the limit the whole history is dropped and numbering restarts at 1, so the scrolling
    // below no longer applies.
    if (c->line_count > state.auto_clear) {
        clear_history(c);
        blank_window(c);
        return;
    }
    // Output follows the end of the text while the line just ended is on
    // screen; when the window is full that means scrolling one line.
    long last_visible = c->top_shown + c->rows - 2;
    if (ended >= c->top_shown && ended <= last_visible) {
        c->bottom_shown = c->line_count;
        if (c->line_count > last_visible && c->rows > 2) {
            ++c->top_shown;
            // In a batch only the numbers move; write_text redraws the window at the end.
            if (!c->batch) scroll_pixels(c, 1);
        }
    }
    note_scroll_bar(c);
}

void commit_line(console_rec *c) {
    if (!c->last || c->last->complete) append_node(c, new_node(c->line, c->length, 0));
    else replace_last(c, 0);
    if (!c->batch) draw_current(c);
}

void clear_history(console_rec *c) {
    for (line_node *n = c->first, *next; n; n = next) {
        // The link must be read before the node is released.
        next = n->next;
        heap::release(n);
    }
    c->first = c->last = nullptr;
    c->line_count = c->bottom_shown = c->top_shown = 1;
    c->length = 0;
    c->line[0] = 0;
    update_scroll_bar(c);
}

void blank_window(console_rec *c) {
    // The cells are blanked along with the window, or the next paint would bring the old text
    // back.
    if (c->screen)
        for (int i = 0; i < c->rows * c->columns; ++i) c->screen[i] = blank;
    HDC dc = GetDC(c->window);
    RECT r;
    GetClientRect(c->window, &r);
    FillRect(dc, &r, c->brush);
    ReleaseDC(c->window, dc);
}

int write_text(console_rec *c, const unsigned char *data, unsigned count) {
    locks::acquire_window_mutex();
    // Loads the unfinished last line into the buffer so that this write continues it.
    if (c->last && !c->last->complete) {
        int len = static_cast<int>(strlen(c->last->text));
        memcpy(c->line, c->last->text, len + 1);
        c->length = len;
    }
    // A write ending in a carriage return leaves its text in place; the next one starts at column
    // 0 over it, as progress displays do.
    int col = (c->flags & after_cr) ? 0 : c->length;
    c->flags &= ~after_cr;
    // A write of more lines than the window shows is drawn once, at its end,
    // instead of line by line with most lines scrolled away at once.
    unsigned newlines = 0;
    for (unsigned i = 0; i < count; ++i) newlines += data[i] == '\n';
    // With 25 rows, a write holding 25 newlines or more is batched.
    c->batch = c->rows > 1 && newlines >= static_cast<unsigned>(c->rows);
    bool ended = false;
    for (unsigned i = 0; i < count; ++i) {
        unsigned char b = data[i];
        // The previous write ended in the middle of a double-byte character; this byte completes
        // it, whatever its value.
        if (state.pending_lead >= 0) {
            unsigned char pair[2] = {static_cast<unsigned char>(state.pending_lead), b};
            state.pending_lead = -1;
            ended = put_char(c, col, pair, 2);
            continue;
        }
        if (nls::is_lead(b)) {
            if (i + 1 < count) {
                ended = put_char(c, col, data + i, 2);
                ++i;
            } else {
                state.pending_lead = b;
            }
            continue;
        }
        switch (b) {
        case '\t': {
            // A length of 3 gives 5 spaces and a length of 8 gives 8.
            int spaces = 8 - c->length % 8;
            const unsigned char space = ' ';
            while (spaces-- > 0) ended = put_char(c, col, &space, 1);
            break;
        }
        case '\f':
            // The first pass ends the current line and the others add empty ones, which pushes the
            // old text up into the history.
            for (int r = 0; r < c->rows; ++r) end_line(c);
            col = 0;
            ended = true;
            break;
        case '\r':
            col = 0;
            // Only a return at the very end of the data has to be remembered; within it, resetting
            // col is enough. A return before a newline loses nothing, since length is unchanged.
            if (i + 1 == count) c->flags |= after_cr;
            ended = false;
            break;
        case '\n':
            end_line(c);
            col = c->length;
            ended = true;
            break;
        default:
            ended = put_char(c, col, &b, 1);
            break;
        }
    }
    // After "ab\ncd" the "cd" is stored as an incomplete node; after a final newline there is
    // nothing to store.
    if (!ended) commit_line(c);
    if (c->batch) {
        c->batch = false;
        // redraw takes the mutex itself, so it is released first.
        locks::release_window_mutex();
        redraw(c, false);
        update_scroll_bar(c);
    } else {
        locks::release_window_mutex();
    }
    dispatch_pending();
    return static_cast<int>(count);
}

void redraw(console_rec *c, bool clear) {
    console_dc dc(c);
    if (clear) {
        RECT r;
        GetClientRect(c->window, &r);
        FillRect(dc.dc, &r, c->brush);
    }
    locks::acquire_window_mutex();
    line_node *n = find_line(c, c->top_shown);
    for (int row = 1; row <= c->rows - 1; ++row) {
        long number = c->top_shown + row - 1;
        const char *text = "";
        // A line in progress is taken from the buffer rather than from the history. Rows beyond
        // the last node get empty text and are drawn blank.
        if (number == c->line_count && c->line_in_progress) text = c->line;
        else if (n) text = n->text;
        draw_row(c, dc.dc, row, text);
        if (n) n = n->next;
    }
    locks::release_window_mutex();
}

void paint(console_rec *c) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(c->window, &ps);
    if (c->screen && c->line_height > 0) {
        HGDIOBJ old = SelectObject(dc, state.font);
        SetTextColor(dc, palette[c->text_colour]);
        SetBkColor(dc, palette[c->back_colour]);
        // With a line height of 16, an update area from 32 to 48 gives row 3 for both ends; bottom
        // is exclusive, hence the - 1 in the next line.
        int first = ps.rcPaint.top / c->line_height + 1;
        int last = (ps.rcPaint.bottom - 1) / c->line_height + 1;
        if (first < 1) first = 1;
        if (last > c->rows - 1) last = c->rows - 1;
        char bytes[2 * 512];
        int cols = c->columns > 512 ? 512 : c->columns;
        for (int row = first; row <= last; ++row) {
            const unsigned *cells = c->screen + (row - 1) * c->columns;
            int out = 0;
            for (int col = 0; col < cols; ++col) {
                unsigned cell = cells[col];
                // Splits a double-byte cell back into its two bytes, lead byte first.
                if (cell > 0xFF) bytes[out++] = static_cast<char>(cell >> 8);
                bytes[out++] = static_cast<char>(cell);
            }
            TextOutA(dc, 0, (row - 1) * c->line_height, bytes, out);
        }
        SelectObject(dc, old);
    }
    // BeginPaint and EndPaint run even when nothing can be drawn, as otherwise the system would
    // keep sending paint messages.
    EndPaint(c->window, &ps);
}

void resize(console_rec *c) {
    HDC dc = GetDC(c->window);
    RECT r;
    GetClientRect(c->window, &r);
    FillRect(dc, &r, c->brush);
    ReleaseDC(c->window, dc);
    c->client = r;
    if (c->char_width <= 0 || c->line_height <= 0) return;
    c->columns = (r.right - r.left + 1) / c->char_width + 1;
    // A client height of 400 with 16-pixel lines gives 401 / 16 + 1 = 26, of which 25 are drawn.
    c->rows = (r.bottom - r.top + 1) / c->line_height + 1;
    if (c->bottom_shown - c->top_shown >= c->rows) c->bottom_shown = c->top_shown + c->rows - 1;
    auto *screen = static_cast<unsigned *>(
        heap::reallocate(c->screen, c->rows * c->columns * sizeof(unsigned)));
    if (!screen) out_of_memory();
    c->screen = screen;
    // A new column count shifts where each row starts, so old cells are useless; redraw fills them
    // again from the history.
    for (int i = 0; i < c->rows * c->columns; ++i) c->screen[i] = blank;
    if (c->columns > c->wrap_width) c->wrap_width = c->columns;
    redraw(c, false);
}

// Moves the window's whole lines up (lines > 0) or down, and the screen
// image with them.
void scroll_pixels(console_rec *c, int lines) {
    int shown = c->rows - 1;
    if (shown <= 0 || !c->screen) return;
    RECT area = {0, 0, c->client.right, shown * c->line_height};
    ScrollWindow(c->window, 0, -lines * c->line_height, &area, &area);
    // Of 25 rows scrolled by one, 24 keep their content; a scroll by the full height or more
    // leaves none to move.
    int move = shown - (lines > 0 ? lines : -lines);
    if (move <= 0) return;
    unsigned *img = c->screen;
    int cols = c->columns;
    // Source and target overlap, so this must be memmove. For a negative count, subtracting lines
    // * cols points further down the image.
    if (lines > 0) memmove(img, img + lines * cols, move * cols * sizeof(unsigned));
    else memmove(img - lines * cols, img, move * cols * sizeof(unsigned));
}

}  // namespace brt::win
