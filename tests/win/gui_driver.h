// Drives a program's default window from outside, as a user would: finds
// the frame of a child process, reads its menus and consoles, types keys,
// chooses commands, answers its dialogs and reads the clipboard.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

struct gui_program {
    PROCESS_INFORMATION pi{};
    HWND frame = nullptr;

    // Starts the probe with the arguments and waits for its frame.
    bool start(const std::string &args);
    // Waits (at most the timeout) for the process to end; its exit code or
    // STILL_ACTIVE.
    DWORD wait_exit(DWORD ms = 10000);
    ~gui_program();

    std::string title() const;
    // Waits for the probe to set its title; some scenes print a thousand
    // lines first, which took over 15 s on a slow X server.
    bool wait_title(const std::string &want, DWORD ms = 45000) const;

    // The console windows (children of the frame), in creation order.
    std::vector<HWND> consoles() const;
    static std::string text_of(HWND w);

    // Keys, posted to the frame as typing would deliver them.
    void type(const std::string &chars) const;
    // Keys in small groups with pauses between them, as a typist would:
    // never more at once than the program's key ring holds.
    void type_slowly(const std::string &chars) const;
    void key(UINT vk) const;

    // Runs a menu command and waits until the frame has handled it.
    bool command(UINT id) const;
    // Chooses a menu command that shows a modal window; returns at once.
    void post_command(UINT id) const;
    // Copy, and the clipboard's text afterwards.
    std::string copy() const;

    // A top-level dialog of the program with this caption (class #32770).
    HWND wait_dialog(const std::string &caption, DWORD ms = 10000) const;
};
