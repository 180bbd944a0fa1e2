// The formatted output engines: the one entry of each character width that
// any part of the library may call with an output routine of its own.
// Every output character goes through that routine, which decides whether
// it is accepted and, if so, increments the record's count.
#pragma once
#include <fptext.h>
#include <stdarg.h>

namespace brt::format {

using print_sink = void (*)(print_spec *spec, char c);
using wprint_sink = void (*)(wprint_spec *spec, wchar_t c);

// Runs the format over the arguments; the characters accepted by the sink.
int print_engine(void *dest, const char *fmt, va_list args, print_sink sink);
int wprint_engine(void *dest, const wchar_t *fmt, va_list args, wprint_sink sink);

}  // namespace brt::format
