// The exit family's shared pieces.
#pragma once
#include "win32/win32.h"

namespace brt::exiting {
// The onexit routine list (a shutdown routine).
void run_exit_list();
// Installed by the default windowing system while it runs; keeps its
// windows alive until the user closes the application.
extern void (*window_exit_hook)();
// Set once the program has begun to end (exit or _exit called, or main
// returned to the default window's WinMain), with the status it ends
// with: a window closed meanwhile must not change that status.
extern bool ending;
extern int ending_status;
inline void begin_ending(int status) {
    ending = true;
    ending_status = status;
}
// Replaced by the signal subsystem so that abort raises SIGABRT.
extern void (*abort_hook)();

// Writes text raw (no stream, no translation) to the Win32 handle behind
// handle 2: the fatal messages and the fault reports.
void write_error_output(const char *text);
// That Win32 handle. The handle table belongs to the low-level I/O layer
// above the core, which defines this (src/io/handle_table.cpp).
HANDLE error_output_handle();
}  // namespace brt::exiting
