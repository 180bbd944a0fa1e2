// The strftime engine, one template over the output unit (char or
// wchar_t) and the format unit, so that strftime, wcsftime and the
// narrow-format wide form share it.
#pragma once
#include <stddef.h>
#include <time.h>

namespace brt::time::text {

// Formats t by fmt into buf, storing at most max units. Returns the units
// stored without the terminator, or 0 (and no terminator) when the text
// needs max units or more.
template <class Out, class Fmt>
size_t format_time(Out *buf, size_t max, const Fmt *fmt, const struct tm *t);

extern template size_t format_time<char, char>(char *, size_t, const char *, const struct tm *);
extern template size_t format_time<wchar_t, wchar_t>(wchar_t *, size_t, const wchar_t *,
                                                     const struct tm *);
extern template size_t format_time<wchar_t, char>(wchar_t *, size_t, const char *,
                                                  const struct tm *);

}  // namespace brt::time::text
