// The default windowing system's internals: the console records, the
// process-wide windowing state and the routines the files of this folder
// share. One frame window holds the consoles; each console is a child
// window with its own line history.
#pragma once
#include "io/console_hooks.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace brt::win {

// A line of the history: the text follows the header, NUL-terminated.
struct line_node {
    line_node *next;
    line_node *prev;
    unsigned char complete;  // 1 once a newline ended the line
    char text[1];
};

// The line being written or edited, with room for its NUL.
inline constexpr int line_capacity = 130;

enum console_flags : unsigned {
    is_current = 1,      // receives the keys, checked in the "&Windows" menu
    has_caret = 2,
    after_cr = 4,        // the last write ended with a carriage return
    delete_on_close = 8,
};

enum caret_kind { thin_caret = 0, block_caret = 1, no_caret = 2, destroy_only = 3 };

struct console_rec {
    int *handles;
    int handle_count;
    int text_colour, back_colour;
    RECT client;
    int columns, rows;
    int char_width, line_height;
    unsigned *screen;  // rows x columns cells, one character each
    HBRUSH brush;
    HWND window;
    HDC dc;  // the window's own device context, with the font and colours set
    line_node *first, *last;
    long line_count;    // number of the line being written
    long bottom_shown;  // lowest line shown
    long top_shown;     // first line shown
    unsigned flags;
    char *line;         // the current line, line_capacity bytes
    int length;         // bytes in the current line
    int input_offset;   // caret position within the typed text
    int wrap_width;     // largest column count the window has had
    int line_in_progress;
    int input_active;
    int caret_type;
    unsigned menu_command;  // its "&Windows" item: first handle + console_command_base
    bool batch;             // a write of more lines than the window shows
    bool scroll_stale;      // the scroll bar lags behind the output
    DWORD scroll_time;      // when output last set the scroll bar
};

struct key_entry {
    unsigned char key;
    unsigned char tag;  // 255 marks a special key (virtual-key code + 128)
};
inline constexpr int key_ring_size = 32;
inline constexpr unsigned char special_tag = 255;

struct window_state {
    HINSTANCE instance;
    console_rec **consoles;
    int console_count;
    HWND frame;          // null once the frame has been destroyed
    bool frame_creating;  // its messages come before its handle is known
    char *frame_class;
    char *console_class;
    HMENU menu_bar, edit_menu, windows_menu;
    HFONT font;
    int place_x, place_w, place_y, place_h;
    int console_counter;
    long auto_clear;
    bool shut_down;
    key_entry keys[key_ring_size];
    unsigned key_write, key_read;
    int pending_lead;  // first byte of a double-byte character split across writes, or -1
    bool control_down;
    const char *about_caption;
    const char *about_text;
};

extern window_state state;
extern const COLORREF palette[16];

// Menu command numbers; consoles get their first handle + console_command_base.
enum command : unsigned {
    cmd_exit = 1,
    cmd_clear = 2,
    cmd_save_as = 3,
    cmd_copy = 4,
    cmd_set_lines = 5,
    cmd_about = 6,
    console_command_base = 200,
};

// Hooks of the exported services; null until start-up installs them.
namespace hooks {
extern int (*set_about)(const char *caption, const char *text);
extern int (*set_app_title)(const char *title);
extern int (*set_console_title)(io::window::console c, const char *title);
extern int (*delete_on_close)(io::window::console c);
extern int (*console_yield)();
extern int (*console_shutdown)();
}  // namespace hooks

// Start-up and the frame.
bool start(HINSTANCE instance, int show);
bool build_menus();
void install_hooks();
LRESULT frame_procedure(HWND w, UINT msg, WPARAM wp, LPARAM lp);
LRESULT console_procedure(console_rec *c, HWND w, UINT msg, WPARAM wp, LPARAM lp);
void run_command(unsigned id);

// The console list.
console_rec *open_console_v(const char *title, const int *handles, int count);
console_rec *console_of_handle(int h);
console_rec *console_of_window(HWND w);
console_rec *current_console();
void make_current(console_rec *c);
void activate(console_rec *c);
void deactivate(console_rec *c, bool keep_check = false);
void forget_console(console_rec *c);
void set_caret(console_rec *c, int type);
void place_caret(console_rec *c);

// Text output, history and drawing.
int write_text(console_rec *c, const unsigned char *data, unsigned count);
void end_line(console_rec *c);
void commit_line(console_rec *c);
void clear_history(console_rec *c);
void blank_window(console_rec *c);
line_node *find_line(console_rec *c, long n);
void draw_row(console_rec *c, HDC dc, int row, const char *text);
void draw_current(console_rec *c);
void redraw(console_rec *c, bool clear);
void paint(console_rec *c);
void resize(console_rec *c);
void scroll_pixels(console_rec *c, int lines);

// Scrolling and the scroll bar.
long total_lines(console_rec *c);
void update_scroll_bar(console_rec *c);
// Output moves the scroll bar at most every few hundredths of a second;
// the rest is caught up before the program waits.
void note_scroll_bar(console_rec *c);
void flush_scroll_bars();
void line_up(console_rec *c);
void line_down(console_rec *c);
void page_up(console_rec *c);
void page_down(console_rec *c);
void show_line(console_rec *c, long n, bool forced);
void scroll_message(console_rec *c, WPARAM wp);
bool scroll_key(console_rec *c, unsigned vk);

// Keys and line input.
void queue_key(unsigned char key, unsigned char tag);
bool key_waiting();
key_entry wait_key();
int read_line(console_rec *c, char *buf, unsigned size);
bool editing_key(unsigned vk);

// Message dispatch and the end of the program.
void dispatch_pending();
void wait_message();
[[noreturn]] void out_of_memory();
void *allocate(unsigned bytes);

// Commands (the menus) and the dialog.
extern const char builtin_about_caption[];
extern const char builtin_about_text[];
void clear_console(console_rec *c);
void save_as();
void copy_to_clipboard();
void set_lines();
void about_box();
void low_memory(console_rec *c);

}  // namespace brt::win

extern "C" LRESULT WINAPI __MainDriver(HWND w, UINT msg, WPARAM wp, LPARAM lp);
extern "C" BOOL WINAPI __GetIntervalBox(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
