// Finding the top-level windows of a program a test started.
#pragma once
#include <windows.h>
#include <cstring>
#include "message_box.h"

namespace process_windows_detail {
struct search {
    DWORD pid;
    const char *prefix;
    HWND found;
};
inline BOOL CALLBACK visit(HWND w, LPARAM param) {
    auto *s = reinterpret_cast<search *>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    char cls[64];
    GetClassNameA(w, cls, sizeof cls);
    if (owner != s->pid || std::strncmp(cls, s->prefix, std::strlen(s->prefix)) != 0) return TRUE;
    s->found = w;
    return FALSE;
}
}  // namespace process_windows_detail

// The first top-level window of process pid whose class name starts with
// class_prefix ("#32770" for a message box), or null.
inline HWND find_process_window(DWORD pid, const char *class_prefix) {
    process_windows_detail::search s{pid, class_prefix, nullptr};
    EnumWindows(process_windows_detail::visit, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Watches process proc (id pid) for message boxes until it ends, at most
// `looks` looks 50 ms apart. The first box's caption and text are read
// once the text is set (a box appears before its texts on a slow
// display); OK is pressed at every look, so that a press the box did not
// yet take is made again. A dialog whose text stays empty does not count.
inline seen_box answer_boxes(HANDLE proc, DWORD pid, int looks) {
    seen_box seen;
    for (int i = 0; i < looks && WaitForSingleObject(proc, 50) == WAIT_TIMEOUT; ++i) {
        HWND box = find_process_window(pid, "#32770");
        if (!box) continue;
        if (!seen.found) {
            char caption[1024] = "", text[1024] = "";
            for (int tries = 0; tries < 50 && !text[0]; ++tries) {
                Sleep(100);
                GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            }
            GetWindowTextA(box, caption, sizeof caption);
            // A dialog that never gets a text is not a message box.
            if (text[0]) seen = {true, caption, text};
        }
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    return seen;
}
