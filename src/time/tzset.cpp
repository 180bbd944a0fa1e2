// The time-zone state: the exported _timezone, _daylight and _tzname, and
// tzset, which re-reads them from TZ or from the operating system.
//
// Every localtime and mktime call re-reads the state, from any thread, and
// no lock guards it. So a new state is built aside and, only when it
// differs from the current one, written into the next of a ring of
// records and published with single word-sized stores: a reader holds
// either the old record or the new one, never a half-written one, and the
// names that _tzname points at are never rewritten in place while they
// are current.
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include "time/zone.h"
#include "win32/win32.h"

namespace brt::time {
namespace {

constexpr int ring_size = 8;

// Daylight time from the first Sunday of April 02:00 to the last Sunday
// of October 01:00 standard time, five hours west of Greenwich.
zone ring[ring_size] = {{
    18000,
    3600,
    1,
    {0, 0, 2, 1, 3, 0, 0, 0, rule_month_week_day},
    {0, 0, 1, 5, 9, 0, 0, 0, rule_month_week_day},
    {"EST", "EDT"},
    origin_initial,
    "",
}};
const zone *volatile current = &ring[0];
volatile LONG last_slot = 0;

inline void compiler_barrier() { __asm__ __volatile__("" ::: "memory"); }

// The initials of a Windows zone name: the low byte of each character that
// starts the name or follows a space ("Eastern Standard Time" gives EST).
void initials(const wchar_t *name, char *out) {
    int n = 0;
    bool word_start = true;
    for (int i = 0; i < 32 && name[i]; ++i) {
        if (name[i] == L' ') {
            word_start = true;
            continue;
        }
        if (word_start && n < name_size - 1) out[n++] = static_cast<char>(name[i] & 0xFF);
        word_start = false;
    }
    out[n] = '\0';
}

// A transition date of the operating system in its recurring form
// (month, week 1-5, weekday) as a rule; false for any other form.
bool rule_from_system(const SYSTEMTIME &d, struct tm &r) {
    if (d.wYear != 0 || d.wMonth < 1 || d.wMonth > 12 || d.wDay < 1 || d.wDay > 5 ||
        d.wDayOfWeek > 6)
        return false;
    r.tm_isdst = rule_month_week_day;
    r.tm_mon = d.wMonth - 1;
    r.tm_mday = d.wDay;
    r.tm_wday = d.wDayOfWeek;
    r.tm_hour = d.wHour;
    r.tm_min = d.wMinute;
    r.tm_sec = d.wSecond;
    return true;
}

// The operating system's zone: the bias and the names; the daylight
// rules too when it gives them in the recurring form. A zone without
// daylight time gets an empty daylight name, so no time is ever taken as
// daylight time. On failure nothing changes.
void read_system_zone(zone &z) {
    TIME_ZONE_INFORMATION info;
    DWORD state = GetTimeZoneInformation(&info);
    if (state != TIME_ZONE_ID_UNKNOWN && state != TIME_ZONE_ID_STANDARD &&
        state != TIME_ZONE_ID_DAYLIGHT)
        return;
    z.timezone = (info.Bias + info.StandardBias) * 60;
    initials(info.StandardName, z.names[0]);
    if (state == TIME_ZONE_ID_UNKNOWN || info.DaylightDate.wMonth == 0) {
        z.daylight = 0;
        z.names[1][0] = '\0';
        return;
    }
    z.daylight = state == TIME_ZONE_ID_DAYLIGHT;
    initials(info.DaylightName, z.names[1]);
    z.dst_adjust = (info.StandardBias - info.DaylightBias) * 60;
    struct tm start = z.start, end = z.end;
    if (rule_from_system(info.DaylightDate, start) && rule_from_system(info.StandardDate, end)) {
        // The change back is given in daylight time; rules keep standard time.
        end.tm_hour -= static_cast<int>(z.dst_adjust / 3600);
        end.tm_min -= static_cast<int>(z.dst_adjust / 60 % 60);
        end.tm_sec -= static_cast<int>(z.dst_adjust % 60);
        z.start = start;
        z.end = end;
    }
}

const char *tz_text() { return getenv("TZ"); }

void store_exported(const zone *z) {
    _timezone = z->timezone;
    _daylight = z->daylight;
    _tzname[0] = const_cast<char *>(z->names[0]);
    _tzname[1] = const_cast<char *>(z->names[1]);
}

const zone *publish(const zone &next) {
    zone *slot = &ring[static_cast<unsigned long>(InterlockedIncrement(&last_slot)) % ring_size];
    memcpy(slot, &next, sizeof next);
    compiler_barrier();
    current = slot;
    return slot;
}

}  // namespace

const zone *refresh() {
    const zone *now = current;
    const char *text = tz_text();
    if (text && now->origin == origin_text && strcmp(now->source, text) == 0) {
        store_exported(now);
        return now;
    }
    zone next;
    memcpy(&next, now, sizeof next);
    if (text) {
        parse_tz(text, next);
        size_t n = strlen(text);
        if (n < source_size) {
            next.origin = origin_text;
            memcpy(next.source, text, n + 1);
        } else {
            next.origin = origin_other;
        }
    } else {
        read_system_zone(next);
        next.origin = origin_other;
    }
    if (next.origin != origin_text) memset(next.source, 0, sizeof next.source);
    if (memcmp(&next, now, sizeof next) != 0) now = publish(next);
    store_exported(now);
    return now;
}

}  // namespace brt::time

long _timezone = 18000;
int _daylight = 1;
char *_tzname[2] = {
    const_cast<char *>(brt::time::ring[0].names[0]),
    const_cast<char *>(brt::time::ring[0].names[1]),
};

extern "C" void tzset() { brt::time::refresh(); }
