#include "io/file_time.h"
#include <io.h>

namespace brt::io {

namespace {

constexpr long long ticks_per_second = 10000000;
// Seconds from 1601-01-01 (the file-time origin) to 1970-01-01.
constexpr long long epoch_offset = 11644473600LL;

long long ticks(const FILETIME &ft) {
    return static_cast<long long>((static_cast<unsigned long long>(ft.dwHighDateTime) << 32) |
                                  ft.dwLowDateTime);
}
FILETIME from_ticks(long long t) {
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(t);
    ft.dwHighDateTime = static_cast<DWORD>(static_cast<unsigned long long>(t) >> 32);
    return ft;
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian
// calendar; month is 1 to 12, day may run past the month's end.
long long days_from_civil(long long y, int m, long long d) {
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

bool filetime_to_dos(const FILETIME &ft, WORD *date, WORD *time) {
    FILETIME local;
    return FileTimeToLocalFileTime(&ft, &local) && FileTimeToDosDateTime(&local, date, time);
}

bool dos_to_filetime(unsigned date, unsigned time, FILETIME *ft) {
    FILETIME local;
    return DosDateTimeToFileTime(static_cast<WORD>(date), static_cast<WORD>(time), &local) &&
           LocalFileTimeToFileTime(&local, ft);
}

time_t filetime_to_time(const FILETIME &ft) {
    return static_cast<time_t>(ticks(ft) / ticks_per_second - epoch_offset);
}

FILETIME time_to_filetime(time_t t) {
    return from_ticks((static_cast<long long>(t) + epoch_offset) * ticks_per_second);
}

namespace {

// The local file time of DOS words. Month 0 is December of the year
// before, month 13 to 15 run into the next year; day 0 is the last day of
// the month before.
long long local_ticks(unsigned date, unsigned time) {
    long long year = 1980 + ((date >> 9) & 0x7F);
    int month = static_cast<int>((date >> 5) & 0x0F) - 1;
    year += month / 12 - (month < 0);
    month = (month % 12 + 12) % 12;
    long long local = days_from_civil(year, month + 1, date & 0x1F) * 86400 +
                      ((time >> 11) & 0x1F) * 3600LL + ((time >> 5) & 0x3F) * 60LL +
                      (time & 0x1F) * 2LL;
    return (local + epoch_offset) * ticks_per_second;
}

time_t calendar_time(long long utc_ticks) {
    long long t = utc_ticks / ticks_per_second - epoch_offset;
    if (t < -0x7FFFFFFFLL - 1 || t > 0x7FFFFFFFLL) return -1;
    return static_cast<time_t>(t);
}

}  // namespace

time_t dos_to_time(unsigned date, unsigned time) {
    FILETIME lft = from_ticks(local_ticks(date, time)), utc;
    if (!LocalFileTimeToFileTime(&lft, &utc)) return -1;
    return calendar_time(ticks(utc));
}

dos_stamp stamp_of(const FILETIME &ft) {
    dos_stamp s{0, 0, false};
    if (ft.dwLowDateTime || ft.dwHighDateTime) s.valid = filetime_to_dos(ft, &s.date, &s.time);
    return s;
}

time_t time_of(const dos_stamp &s) { return s.valid ? dos_to_time(s.date, s.time) : 0; }

dos_stamp stamp_of(const FILETIME &ft, zone_bias &bias) {
    dos_stamp s{0, 0, false};
    if (!ft.dwLowDateTime && !ft.dwHighDateTime) return s;
    long long t = ticks(ft);
    FILETIME local;
    if (bias.known && t - bias.ticks >= 0) {
        local = from_ticks(t - bias.ticks);
    } else {
        if (!FileTimeToLocalFileTime(&ft, &local)) return s;
        bias = {t - ticks(local), true};
    }
    s.valid = FileTimeToDosDateTime(&local, &s.date, &s.time);
    return s;
}

time_t time_of(const dos_stamp &s, const zone_bias &bias) {
    if (!s.valid) return 0;
    if (!bias.known) return dos_to_time(s.date, s.time);
    return calendar_time(local_ticks(s.date, s.time) + bias.ticks);
}

}  // namespace brt::io

extern "C" long _d2ttime(unsigned date, unsigned time) {
    return brt::io::dos_to_time(date, time);
}
