// Reads and dismisses the message box that a call shows, from inside the
// process: a thread timer fires in the box's modal loop, finds the box
// among the thread's windows, records caption and text and presses OK.
#pragma once
#include <windows.h>
#include <string>

struct seen_box {
    bool found = false;
    std::string caption;
    std::string text;
};

inline seen_box &last_box() {
    static seen_box box;
    return box;
}

inline BOOL CALLBACK find_box(HWND w, LPARAM) {
    char cls[64];
    GetClassNameA(w, cls, sizeof cls);
    if (std::string(cls) != "#32770") return TRUE;
    seen_box &box = last_box();
    char buf[1024];
    GetWindowTextA(w, buf, sizeof buf);
    box.caption = buf;
    GetDlgItemTextA(w, 0xFFFF, buf, sizeof buf);
    box.text = buf;
    box.found = true;
    PostMessageA(w, WM_COMMAND, IDOK, 0);
    return FALSE;
}

inline void CALLBACK box_timer(HWND, UINT, UINT_PTR id, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), find_box, 0);
    if (last_box().found) KillTimer(nullptr, id);
}

// Call before the code that shows a box.
inline void expect_box() {
    last_box() = seen_box{};
    SetTimer(nullptr, 0, 50, box_timer);
}
