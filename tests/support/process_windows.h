// Finding the top-level windows of a program a test started.
#pragma once
#include <windows.h>
#include <cstring>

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
