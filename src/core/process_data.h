// Process data captured at attach.
#pragma once
#include "win32/win32.h"

namespace brt::process {
extern HINSTANCE module;     // this library
void capture(HINSTANCE library);
void build_argv();
// Skips the program name and the white space after it in a command line.
char *command_tail(char *cmdline);
}  // namespace brt::process
