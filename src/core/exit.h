// The exit family's shared pieces.
#pragma once

namespace brt::exiting {
// The onexit routine list (a shutdown routine).
void run_exit_list();
// Installed by the default windowing system while it runs; keeps its
// windows alive until the user closes the application.
extern void (*window_exit_hook)();
// Replaced by the signal subsystem so that abort raises SIGABRT.
extern void (*abort_hook)();
}  // namespace brt::exiting
