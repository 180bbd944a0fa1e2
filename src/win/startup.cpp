// Starting the default windowing system: the window classes, the font, the
// frame window and the "Standard IO" console, then the hook table.
#include <defwin.h>
#include <stdlib.h>
#include <string.h>
#include "heap/heap.h"
#include "core/exit.h"
#include "nls/mbcs.h"
#include "win/window.h"

namespace brt::win {

// Brings up the windowing system and runs the program inside it. start fills the shared state,
// registers both window classes, makes the font and the frame, then opens a console for handles 0,
// 1 and 2 and installs the hooks. The order matters: each window needs its class registered first,
// and the frame takes the menu bar built before it.
window_state state;

// COLORREF keeps red in the lowest byte, so entry 1 (0xA80000) is blue and entry 4 (0x0000A8) is
// red.
const COLORREF palette[16] = {
    0x000000, 0xA80000, 0x00A800, 0xA8A800, 0x0000A8, 0xA800A8, 0x0054A8, 0xA8A8A8,
    0x545454, 0xFF5454, 0x54FF54, 0xFFFF54, 0x5454FF, 0xFF54FF, 0x54FFFF, 0xFFFFFF,
};

namespace {

// prefix followed by the decimal value, in a heap copy.
char *numbered_name(const char *prefix, unsigned long value) {
    // A 32-bit unsigned long has at most ten decimal digits.
    char digits[12];
    int n = 0;
    // Digits come out lowest first, so 305 is stored as 5, 0, 3 and reversed by the copy below;
    // testing at the end lets 0 yield one digit.
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    size_t len = strlen(prefix);
    char *name = static_cast<char *>(heap::allocate(len + n + 1));
    if (!name) return nullptr;
    memcpy(name, prefix, len);
    for (int i = 0; i < n; ++i) name[len + i] = digits[n - 1 - i];
    name[len + n] = 0;
    return name;
}

bool register_class(const char *name, int brush, UINT style) {
    WNDCLASSA cls = {};
    cls.style = style;
    cls.lpfnWndProc = __MainDriver;
    cls.hInstance = state.instance;
    cls.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(brush));
    cls.lpszClassName = name;
    return RegisterClassA(&cls) != 0;
}

// A font of our own, made from the description of the stock one: the
// system font shows double-byte text, the fixed one keeps columns even.
HFONT make_font() {
    HGDIOBJ stock = GetStockObject(__IsDBCS ? SYSTEM_FONT : SYSTEM_FIXED_FONT);
    LOGFONTA desc;
    // Both failures fall back to the stock font itself, so the caller gets a usable handle either
    // way.
    if (!GetObjectA(stock, sizeof desc, &desc)) return static_cast<HFONT>(stock);
    HFONT font = CreateFontIndirectA(&desc);
    return font ? font : static_cast<HFONT>(stock);
}

}  // namespace

bool start(HINSTANCE instance, int show) {
    // A repeated call does nothing while the frame exists.
    if (state.frame) return true;
    state.instance = instance;
    state.place_x = 0;
    state.place_w = 70;
    state.place_y = 0;
    state.place_h = 27;
    state.auto_clear = 1000000;
    // Zero would count as a held lead byte, because write_text tests for >= 0.
    state.pending_lead = -1;
    if (!state.about_caption) state.about_caption = builtin_about_caption;
    if (!state.about_text) state.about_text = builtin_about_text;
    // The instance handle makes the class names: 0x400000 gives "BRMCLASS4194304".
    unsigned long number = reinterpret_cast<unsigned long>(instance);
    if (!state.frame_class) state.frame_class = numbered_name("BRMCLASS", number);
    if (!state.console_class) state.console_class = numbered_name("BRMSUBCLASS", number);
    if (!state.frame_class || !state.console_class) return false;
    if (!build_menus()) return false;
    if (!register_class(state.frame_class, GRAY_BRUSH, 0)) return false;
    // CS_OWNDC gives each console window a private device context that keeps its font and colours
    // between uses.
    if (!register_class(state.console_class, WHITE_BRUSH, CS_OWNDC)) return false;
    state.font = make_font();

    state.frame_creating = true;
    state.frame = CreateWindowExA(0, state.frame_class, "BRIMOR NT Application",
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                  GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                  nullptr, state.menu_bar, instance, nullptr);
    state.frame_creating = false;
    if (!state.frame) return false;
    ShowWindow(state.frame, show);
    UpdateWindow(state.frame);

    static const int standard[] = {0, 1, 2};
    if (!open_console_v("Standard IO", standard, 3)) return false;
    install_hooks();
    return true;
}

}  // namespace brt::win

using namespace brt::win;

extern "C" {

int WINAPI _DefaultWinMain(void *instance, void *, char *, int show, __default_main main) {
    // If start-up fails, main is not called and the process result is 0.
    if (!start(static_cast<HINSTANCE>(instance), show)) return 0;
    int result = main(___Argc, ___Argv);
    brt::exiting::begin_ending(result);
    if (brt::exiting::window_exit_hook) brt::exiting::window_exit_hook();
    return result;
}

int __InitDefaultWin(void) { return start(GetModuleHandleA(nullptr), SW_SHOWDEFAULT) ? 1 : 0; }

void __FiniDefaultWin(void) {}

}  // extern "C"
