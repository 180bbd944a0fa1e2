// The window hook slots, all empty until the windowing system starts.
#include "io/console_hooks.h"

namespace brt::io::window {

console (*find_console)(int h);
void (*detach_handle)(int h);
console (*open_console)(const char *title, ...);
void (*close_console)(console c);
int (*console_read)(console c, void *buf, unsigned n);
int (*console_write)(console c, const void *buf, unsigned n);

}  // namespace brt::io::window
