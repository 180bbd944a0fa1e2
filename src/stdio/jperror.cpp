// jperror: perror with the Japanese message texts.
#include <jstring.h>
#include "core/errors.h"
#include "stdio/error_line.h"

extern "C" void jperror(const char *prefix) { brt::stdio::write_error_line(prefix, jstrerror(brt::errno_value())); }
