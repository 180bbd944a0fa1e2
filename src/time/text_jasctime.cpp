// jasctime and jctime: the date and time as Japanese text in code page 932,
// "1996 年 12 月  5 日 （木） 09:07:03\n", in one buffer shared by the
// whole process.
#include <errno.h>
#include <stdio.h>
#include <time.h>
#include "core/errors.h"
#include "core/thread_data.h"
#include "time/convert.h"

namespace {

char text[40];

// The format and the day names in code page 932: year (nen), month
// (gatsu), day (nichi), the day name in full-width parentheses.
constexpr char layout[] =
    "%04d \x94\x4e %2d \x8c\x8e %2d \x93\xfa \x81\x69%s\x81\x6a %02d:%02d:%02d\n";
constexpr const char *days[7] = {"\x93\xfa", "\x8c\x8e", "\x89\xce", "\x90\x85",
                                 "\x96\xd8", "\x8b\xe0", "\x93\x79"};

}  // namespace

// Fields out of range give longer text; it is cut at the buffer's end
// (39 bytes and the NUL), and an unknown day shows as "?".
extern "C" char *jasctime(const struct tm *t) {
    if (!t) {
        brt::set_errno(EINVAL);
        return nullptr;
    }
    const char *day = static_cast<unsigned>(t->tm_wday) < 7 ? days[t->tm_wday] : "?";
    _bprintf(text, sizeof text, layout, t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, day,
             t->tm_hour, t->tm_min, t->tm_sec);
    return text;
}

extern "C" char *jctime(const time_t *tp) {
    if (!tp) {
        brt::set_errno(EINVAL);
        return nullptr;
    }
    struct tm *rec = &brt::current_thread()->time_record;
    brt::time::local_time(static_cast<unsigned long>(*tp), rec);
    return jasctime(rec);
}
