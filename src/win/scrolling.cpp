// Scrolling a console through its history, by line, by page and to a
// given line, and the vertical scroll bar that shows where it is.
#include "win/window.h"

namespace brt::win {

namespace {
// The scroll bar's positions are 16-bit; longer histories are mapped.
constexpr long bar_limit = 32768;
}  // namespace

long total_lines(console_rec *c) { return c->line_count + (c->line_in_progress ? 1 : 0); }

void update_scroll_bar(console_rec *c) {
    c->scroll_stale = false;
    long total = total_lines(c);
    if (total > bar_limit) {
        SetScrollRange(c->window, SB_VERT, 1, bar_limit, 0);
        // Long histories are scaled: with 65536 lines, a top_shown of 1000 becomes 500. The
        // product needs 64 bits, since 100000 * 32768 does not fit a 32-bit long.
        SetScrollPos(c->window, SB_VERT,
                     static_cast<int>(static_cast<long long>(c->top_shown) * bar_limit / total), 1);
    } else {
        SetScrollRange(c->window, SB_VERT, 1, static_cast<int>(total), 0);
        SetScrollPos(c->window, SB_VERT, static_cast<int>(c->top_shown), 1);
    }
}

// Setting the scroll bar redraws it, which costs more than drawing the
// line itself; a stream of output sets it only now and then.
void note_scroll_bar(console_rec *c) {
    DWORD now = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x20 is 48
    // ms. A skipped update is only marked; flush_scroll_bars makes it up before the program waits
    // for a key, polls or yields.
    if (now - c->scroll_time >= 40) {
        update_scroll_bar(c);
        c->scroll_time = now;
    } else {
        c->scroll_stale = true;
    }
}

void flush_scroll_bars() {
    for (int i = 0; i < state.console_count; ++i)
        if (state.consoles[i]->scroll_stale) update_scroll_bar(state.consoles[i]);
}

namespace {
void draw_line_at(console_rec *c, int row) {
    long number = c->top_shown + row - 1;
    const char *text = "";
    if (number == c->line_count && c->line_in_progress) {
        text = c->line;
    } else if (line_node *n = find_line(c, number)) {
        text = n->text;
    }
    if (c->dc) {
        draw_row(c, c->dc, row, text);
        return;
    }
    // A borrowed device context starts with default font and colours, so they are set here, and
    // the old font goes back in before the release.
    HDC dc = GetDC(c->window);
    HGDIOBJ old = SelectObject(dc, state.font);
    SetTextColor(dc, palette[c->text_colour]);
    SetBkColor(dc, palette[c->back_colour]);
    draw_row(c, dc, row, text);
    SelectObject(dc, old);
    ReleaseDC(c->window, dc);
}

// Text fills rows - 1 rows: with 25 rows and top_shown 1 the last line is 24. The result can lie
// past the end of the history; keep_bottom caps it.
long last_shown(console_rec *c) { return c->top_shown + c->rows - 2; }

void keep_bottom(console_rec *c) {
    long total = total_lines(c);
    c->bottom_shown = last_shown(c) < total ? last_shown(c) : total;
}
}  // namespace

void line_up(console_rec *c) {
    if (c->top_shown <= 1) return;
    --c->top_shown;
    keep_bottom(c);
    // top_shown has to change first: the picture moves by one row, and draw_line_at fills the
    // uncovered row working from the new top.
    scroll_pixels(c, -1);
    draw_line_at(c, 1);
    update_scroll_bar(c);
}

void line_down(console_rec *c) {
    if (last_shown(c) >= total_lines(c)) return;
    ++c->top_shown;
    keep_bottom(c);
    scroll_pixels(c, 1);
    draw_line_at(c, c->rows - 1);
    update_scroll_bar(c);
}

void page_up(console_rec *c) {
    long step = c->rows - 1;
    // With 25 rows the top goes from 30 to 6 and then, as 6 - 24 is negative, to 1.
    c->top_shown = c->top_shown - step < 1 ? 1 : c->top_shown - step;
    c->bottom_shown = c->bottom_shown - step < 1 ? 1 : c->bottom_shown - step;
    update_scroll_bar(c);
    redraw(c, true);
}

void page_down(console_rec *c) {
    long step = c->rows - 1;
    long total = total_lines(c);
    c->top_shown += step;
    c->bottom_shown += step;
    if (c->bottom_shown > total) {
        c->bottom_shown = total;
        // Past the end, the last line is put near the middle: with 25 rows and 100 lines the top
        // becomes 88. A short history would give a top below 1, hence the clamp.
        c->top_shown = total - c->rows / 2;
        if (c->top_shown < 1) c->top_shown = 1;
    }
    update_scroll_bar(c);
    redraw(c, true);
}

void show_line(console_rec *c, long n, bool forced) {
    long total = total_lines(c);
    if (n < 1) n = 1;
    if (n > total) n = total;
    long last = last_shown(c);
    if (!forced && c->top_shown <= n && n <= last) return;
    if (forced || last < total) c->top_shown = n - (c->rows - 2) / 2;
    else if (n < total && n < last) c->top_shown = n - c->rows + 2;
    if (c->top_shown < 1) c->top_shown = 1;
    c->bottom_shown = n;
    update_scroll_bar(c);
    redraw(c, true);
}

void scroll_message(console_rec *c, WPARAM wp) {
    switch (wp & 0xFFFF) {
    case SB_LINEUP: line_up(c); break;
    case SB_LINEDOWN: line_down(c); break;
    case SB_PAGEUP: page_up(c); break;
    case SB_PAGEDOWN: page_down(c); break;
    case SB_THUMBPOSITION: {
        long pos = static_cast<long>((wp >> 16) & 0xFFFF);
        long total = total_lines(c);
        if (total > bar_limit) pos = static_cast<long>(static_cast<long long>(pos) * total / bar_limit);
        // A position outside the bar's range (a forged message) is held to it.
        if (pos < 1) pos = 1;
        if (pos > total) pos = total;
        show_line(c, pos, true);
        break;
    }
    default: break;
    }
}

// True means that the key is a scrolling key, even when the console was already at its end and
// nothing moved.
bool scroll_key(console_rec *c, unsigned vk) {
    switch (vk) {
    case VK_PRIOR: page_up(c); return true;
    case VK_NEXT: page_down(c); return true;
    case VK_UP: line_up(c); return true;
    case VK_DOWN: line_down(c); return true;
    case VK_HOME: show_line(c, 1, true); return true;
    case VK_END: show_line(c, total_lines(c), true); return true;
    default: return false;
    }
}

}  // namespace brt::win
