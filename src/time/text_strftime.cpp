// strftime and its wide forms over the one engine.
#include <errno.h>
#include <time.h>
#include <wchar.h>
#include "core/errors.h"
#include "time/text_strftime.h"

namespace {

template <class Out, class Fmt>
size_t checked(Out *buf, size_t max, const Fmt *fmt, const struct tm *t) {
    if (!fmt || !t || (!buf && max)) {
        brt::set_errno(EINVAL);
        return 0;
    }
    return brt::time::text::format_time(buf, max, fmt, t);
}

}  // namespace

extern "C" size_t strftime(char *buf, size_t max, const char *fmt, const struct tm *t) {
    return checked(buf, max, fmt, t);
}

extern "C" size_t wcsftime(wchar_t *buf, size_t max, const wchar_t *fmt, const struct tm *t) {
    return checked(buf, max, fmt, t);
}

// A narrow format for wide output: each format byte stands for the unit of
// the same value (as _atouni widens it), read in place, so no copy of the
// format is needed and any length of format works.
extern "C" size_t _wstrftime_ms(wchar_t *buf, size_t max, const char *fmt, const struct tm *t) {
    return checked(buf, max, fmt, t);
}
