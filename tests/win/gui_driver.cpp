/*
 * Starts the GUI probe as a child process and works its window through Win32 messages, polling in
 * 10 ms steps for titles, dialogs and the clipboard. The start call comes first, because it sets
 * the process handles and the frame that the others use. Typed input is posted without waiting,
 * while command waits for the frame's answer, so copy can read the clipboard after it. The
 * destructor ends a program still running.
 */
#include "gui_driver.h"
#include "process_windows.h"
#include "run_program.h"

namespace {

struct dialog_search {
    DWORD pid;
    const std::string *caption;
    HWND found;
};

// Returning FALSE stops EnumWindows at the first match; found stays null when no visible window
// fits.
BOOL CALLBACK find_dialog(HWND w, LPARAM lp) {
    auto *s = reinterpret_cast<dialog_search *>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[64];
    GetClassNameA(w, cls, sizeof cls);
    if (pid == s->pid && std::string(cls) == "#32770" && IsWindowVisible(w) &&
        gui_program::text_of(w) == *s->caption) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK collect_console(HWND w, LPARAM lp) {
    char cls[64];
    GetClassNameA(w, cls, sizeof cls);
    if (std::string(cls).rfind("BRMSUBCLASS", 0) == 0)
        reinterpret_cast<std::vector<HWND> *>(lp)->push_back(w);
    return TRUE;
}

}  // namespace

bool gui_program::start(const std::string &args) {
    std::string app = program_path("gui_probe.exe");
    std::string cmd = "gui_probe.exe " + args;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    if (!CreateProcessA(app.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return false;
    // Up to 1000 rounds of 10 ms, about 10 s; the wait on the process handle is also the pause,
    // and gives up at once if the program ends without a frame.
    for (int i = 0; i < 1000 && !frame; ++i) {
        frame = find_process_window(pi.dwProcessId, "BRMCLASS");
        if (!frame) {
            if (WaitForSingleObject(pi.hProcess, 10) == WAIT_OBJECT_0) return false;
        }
    }
    return frame != nullptr;
}

DWORD gui_program::wait_exit(DWORD ms) {
    if (!pi.hProcess) return STILL_ACTIVE;
    WaitForSingleObject(pi.hProcess, ms);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(pi.hProcess, &code);
    return code;
}

gui_program::~gui_program() {
    if (!pi.hProcess) return;
    if (wait_exit(0) == STILL_ACTIVE) TerminateProcess(pi.hProcess, 255);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}

std::string gui_program::text_of(HWND w) {
    char buf[512] = "";
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
}

std::string gui_program::title() const { return text_of(frame); }

bool gui_program::wait_title(const std::string &want, DWORD ms) const {
    for (DWORD waited = 0; waited < ms; waited += 10) {
        if (IsWindow(frame) && title() == want) return true;
        Sleep(10);
    }
    return false;
}

std::vector<HWND> gui_program::consoles() const {
    std::vector<HWND> all;
    EnumChildWindows(frame, collect_console, reinterpret_cast<LPARAM>(&all));
    return all;
}

void gui_program::type(const std::string &chars) const {
    // The unsigned char keeps bytes above 127 from being sign-extended in the message parameter.
    for (unsigned char c : chars) PostMessageA(frame, WM_CHAR, c, 1 | (0x1E << 16));
}

void gui_program::type_slowly(const std::string &chars) const {
    // 90 characters go out as six groups of 15, in about 2.4 s.
    for (size_t at = 0; at < chars.size(); at += 15) {
        type(chars.substr(at, 15));
        Sleep(400);
    }
}

void gui_program::key(UINT vk) const {
    PostMessageA(frame, WM_KEYDOWN, vk, 1);
    // Bits 30 and 31 say that the key was down and is now being released.
    PostMessageA(frame, WM_KEYUP, vk, 1u | 0xC0000000u);
}

bool gui_program::command(UINT id) const {
    DWORD_PTR result;
    return SendMessageTimeoutA(frame, WM_COMMAND, id, 0, SMTO_NORMAL, 10000, &result) != 0;
}

// Posted, since a sent message would not return until the modal window closed.
void gui_program::post_command(UINT id) const { PostMessageA(frame, WM_COMMAND, id, 0); }

std::string gui_program::copy() const {
    // Emptied first so that text from an earlier copy cannot pass for the new result.
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    if (!command(4)) return "<no answer>";
    std::string text = "<no text>";
    for (int i = 0; i < 100; ++i) {
        // Another process may hold the clipboard, so opening is retried for about a second; the
        // first success settles the result, even without CF_TEXT.
        if (OpenClipboard(nullptr)) {
            if (HANDLE h = GetClipboardData(CF_TEXT)) {
                if (const char *p = static_cast<const char *>(GlobalLock(h))) {
                    text = p;
                    GlobalUnlock(h);
                }
            }
            CloseClipboard();
            return text;
        }
        Sleep(10);
    }
    return text;
}

HWND gui_program::wait_dialog(const std::string &caption, DWORD ms) const {
    for (DWORD waited = 0; waited < ms; waited += 10) {
        dialog_search s{pi.dwProcessId, &caption, nullptr};
        EnumWindows(find_dialog, reinterpret_cast<LPARAM>(&s));
        if (s.found) return s.found;
        Sleep(10);
    }
    return nullptr;
}
