// The line perror and its relatives write to standard error: the prefix
// and ": " when there is a prefix, the message, a newline. The caller
// takes the message for errno before any write can change errno.
#pragma once
#include <stdio.h>

namespace brt::stdio {

inline void write_error_line(const char *prefix, const char *message) {
    if (prefix && *prefix) {
        fputs(prefix, stderr);
        fputs(": ", stderr);
    }
    fputs(message, stderr);
    fputc('\n', stderr);
}

}  // namespace brt::stdio
