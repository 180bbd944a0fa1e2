// The argument text of the command line: what follows the program name
// and the white space after it.
#include <process.h>
#include <stdlib.h>
#include <string.h>
#include "core/process_data.h"
#include "win32/win32.h"

extern "C" int _bgetcmd(char *buf, int len) {
    if (buf && len > 0) *buf = 0;
    const char *tail = brt::process::command_tail(GetCommandLineA());
    size_t n = strlen(tail);
    if (!buf || len <= 0) return static_cast<int>(n);
    size_t copy = n < static_cast<size_t>(len - 1) ? n : static_cast<size_t>(len - 1);
    memcpy(buf, tail, copy);
    buf[copy] = 0;
    return static_cast<int>(n);
}

extern "C" char *getcmd(char *buf) {
    _bgetcmd(buf, 0x7fffffff);
    return buf;
}
