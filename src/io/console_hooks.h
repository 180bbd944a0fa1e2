// The default windowing system's hooks that the handle layer calls. Each
// slot is null until the windowing system starts and fills it; callers test
// a slot before use.
#pragma once

namespace brt::io::window {

using console = void *;

// The console whose handle list holds handle h, or null.
extern console (*find_console)(int h);
// Removes handle h from every console's handle list.
extern void (*detach_handle)(int h);
// Creates a console window for the listed handles (the list ends with -1);
// a null title gives the default one.
extern console (*open_console)(const char *title, ...);
// Closes a console (destroys its window when it is marked delete-on-close).
extern void (*close_console)(console c);
// Line input and text output; both return the byte count transferred.
extern int (*console_read)(console c, void *buf, unsigned n);
extern int (*console_write)(console c, const void *buf, unsigned n);

// The console of h when the given transfer hook is installed, else null.
template <class Hook>
inline console bound_console(int h, Hook hook) {
    return hook && find_console ? find_console(h) : nullptr;
}

}  // namespace brt::io::window
