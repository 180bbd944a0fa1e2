// _strdate and _strtime, narrow and wide: today's date as MM/DD/YY and the
// time of day as HH:MM:SS, in local time. The broken-down time is a local
// record, so the thread's localtime record is left alone.
#include <errno.h>
#include <time.h>
#include <wchar.h>
#include "core/errors.h"
#include "time/convert.h"
#include "time/text_strftime.h"

namespace {

template <class Out>
Out *today(Out *buf, const char *fmt) {
    if (!buf) {
        brt::set_errno(EINVAL);
        return nullptr;
    }
    struct tm now;
    brt::time::local_time(static_cast<unsigned long>(time(nullptr)), &now);
    brt::time::text::format_time(buf, 9, fmt, &now);
    return buf;
}

}  // namespace

extern "C" char *_strdate(char *buf) { return today(buf, "%D"); }
extern "C" char *_strtime(char *buf) { return today(buf, "%T"); }
extern "C" wchar_t *_wstrdate(wchar_t *buf) { return today(buf, "%D"); }
extern "C" wchar_t *_wstrtime(wchar_t *buf) { return today(buf, "%T"); }
