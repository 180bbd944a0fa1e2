// localtime and _localtime: a time_t (read as unsigned) as local time.
#include <errno.h>
#include <time.h>
#include "core/errors.h"
#include "core/thread_data.h"
#include "time/calendar.h"
#include "time/convert.h"

namespace brt::time {

// Standard time first; when that falls in daylight time, again with the
// daylight offset (tm_isdst stays 1).
void local_time(unsigned long t, struct tm *tm) {
    const zone *z = refresh();
    split(epoch_day, t, z->timezone, tm);
    if (decide_daylight(*z, tm) > 0) split(epoch_day, t, z->timezone - z->dst_adjust, tm);
}

}  // namespace brt::time

extern "C" struct tm *_localtime(const time_t *tp, struct tm *tm) {
    if (!tp || !tm) {
        brt::set_errno(EINVAL);
        return nullptr;
    }
    brt::time::local_time(static_cast<unsigned long>(*tp), tm);
    return tm;
}

// The record is the calling thread's, shared with gmtime.
extern "C" struct tm *localtime(const time_t *tp) {
    return _localtime(tp, &brt::current_thread()->time_record);
}
