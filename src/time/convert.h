// The conversions shared by the exported time functions.
#pragma once
#include <time.h>
#include "time/zone.h"

namespace brt::time {

// mktime without the checks of its argument; `used` receives the
// time-zone state it worked with.
time_t make_time(struct tm *tm, const zone *&used);

// Local broken-down time of t under the current time-zone state.
void local_time(unsigned long t, struct tm *tm);

}  // namespace brt::time
