// The time-zone state behind _timezone, _daylight and _tzname, with the
// daylight-saving rules, and the daylight decision.
#pragma once
#include <time.h>

namespace brt::time {

// A daylight-saving rule is kept in a struct tm whose fields mean:
//   tm_hour, tm_min, tm_sec  the time of day of the change (the end rule's
//                            in standard time; not necessarily normalised)
//   tm_mday                  week w (1-5, 5 = the last) of an Mm.w.d rule
//   tm_mon                   month (0-11) of an Mm.w.d rule
//   tm_wday                  weekday d (0 = Sunday) of an Mm.w.d rule
//   tm_yday                  day number n of a Jn or n rule
//   tm_isdst                 the kind (below); tm_year plays no part
enum rule_kind : int {
    rule_month_week_day = 0,  // Mm.w.d
    rule_julian = 1,          // Jn, 1-365, February 29 never counted
    rule_day_of_year = -1,    // n, 0-365, February 29 counted
};

constexpr int name_size = 31;    // 30 characters and a NUL
constexpr int source_size = 96;  // the TZ text remembered for the next call

enum zone_origin : unsigned char {
    origin_initial,  // the built-in state
    origin_text,     // parsed from the TZ text kept in `source`
    origin_other,    // TZ text too long to keep, or the operating system
};

struct zone {
    long timezone;    // seconds west of Greenwich in standard time
    long dst_adjust;  // seconds taken off timezone during daylight time
    int daylight;
    struct tm start;  // daylight time begins
    struct tm end;    // daylight time ends
    char names[2][name_size];
    zone_origin origin;
    char source[source_size];
};

// Re-reads the state from TZ or the operating system, publishes it (the
// exported objects included) and returns it. The record returned stays
// intact while later changes are published, so a caller may go on using it.
const zone *refresh();

// Parses TZ text into z; fields the text does not give keep their values.
void parse_tz(const char *text, zone &z);

// Decides whether t (a normalised local standard time) falls in daylight
// time under z; stores the answer (1 or 0) in t->tm_isdst and returns it.
int decide_daylight(const zone &z, struct tm *t);

}  // namespace brt::time
