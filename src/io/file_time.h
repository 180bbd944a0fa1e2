// Win32 file times, the packed DOS date and time words, and calendar times.
// The file-status functions report local times at the two-second grain of
// the DOS words; the DOS-compatible services use the same conversions.
#pragma once
#include <sys/types.h>
#include "win32/win32.h"

namespace brt::io {

// A Win32 (UTC) file time as local DOS date and time words; false when the
// time lies outside the DOS range (1980 to 2107).
bool filetime_to_dos(const FILETIME &ft, WORD *date, WORD *time);
// Local DOS date and time words as a Win32 (UTC) file time; false when the
// words name no valid date.
bool dos_to_filetime(unsigned date, unsigned time, FILETIME *ft);

// The calendar time of a UTC file time, and back (whole seconds).
time_t filetime_to_time(const FILETIME &ft);
FILETIME time_to_filetime(time_t t);

// The calendar time of local DOS words. Fields out of range carry into the
// next larger one, as for a broken-down time; -1 when the result does not
// fit a time_t.
time_t dos_to_time(unsigned date, unsigned time);

// A file's time as the status record holds it: local, rounded down to the
// DOS grain, as a calendar time; 0 when the DOS words cannot hold it.
struct dos_stamp {
    WORD date, time;
    bool valid;
};
dos_stamp stamp_of(const FILETIME &ft);
time_t time_of(const dos_stamp &s);

// The same for the several times of one record, with one reading of the
// time-zone bias: the two local conversions apply the current bias
// whatever the date they convert, so the first conversion's bias serves
// the others, to the same results. Start with an unknown bias.
struct zone_bias {
    long long ticks;    // UTC minus local, in file-time ticks
    long long seconds;  // the same in whole seconds, when whole_seconds
    bool whole_seconds;
    bool known;
};
dos_stamp stamp_of(const FILETIME &ft, zone_bias &bias);
time_t time_of(const dos_stamp &s, const zone_bias &bias);

}  // namespace brt::io
