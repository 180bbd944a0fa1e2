// gmtime and _gmtime: a time_t (read as unsigned) as UTC.
#include <errno.h>
#include <time.h>
#include "core/errors.h"
#include "core/thread_data.h"
#include "time/calendar.h"

extern "C" struct tm *_gmtime(const time_t *tp, struct tm *tm) {
    if (!tp || !tm) {
        brt::set_errno(EINVAL);
        return nullptr;
    }
    tm->tm_isdst = 0;
    brt::time::split(brt::time::epoch_day, static_cast<unsigned long>(*tp), 0, tm);
    return tm;
}

// The record is the calling thread's, shared with localtime.
extern "C" struct tm *gmtime(const time_t *tp) {
    return _gmtime(tp, &brt::current_thread()->time_record);
}
