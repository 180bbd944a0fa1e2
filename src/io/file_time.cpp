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
// The years of DOS words (1979 to 2108 with the month carry) keep every
// step within 32 bits: no 64-bit division.
int days_from_civil(int y, int m, int d) {
    y -= m <= 2;
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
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

// The local time of DOS words in seconds since 1970. Month 0 is December
// of the year before, month 13 to 15 run into the next year; day 0 is the
// last day of the month before.
long long local_seconds(unsigned date, unsigned time) {
    int year = 1980 + static_cast<int>((date >> 9) & 0x7F);
    int month = static_cast<int>((date >> 5) & 0x0F) - 1;
    year += month / 12 - (month < 0);
    month = (month % 12 + 12) % 12;
    int seconds = static_cast<int>(((time >> 11) & 0x1F) * 3600 + ((time >> 5) & 0x3F) * 60 + (time & 0x1F) * 2);
    return days_from_civil(year, month + 1, static_cast<int>(date & 0x1F)) * 86400LL + seconds;
}

time_t calendar_seconds(long long t) {
    if (t < -0x7FFFFFFFLL - 1 || t > 0x7FFFFFFFLL) return -1;
    return static_cast<time_t>(t);
}

time_t calendar_time(long long utc_ticks) { return calendar_seconds(utc_ticks / ticks_per_second - epoch_offset); }

}  // namespace

time_t dos_to_time(unsigned date, unsigned time) {
    FILETIME lft = from_ticks((local_seconds(date, time) + epoch_offset) * ticks_per_second), utc;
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
        long long b = t - ticks(local);
        bias = {b, b / ticks_per_second, b % ticks_per_second == 0, true};
    }
    s.valid = FileTimeToDosDateTime(&local, &s.date, &s.time);
    return s;
}

time_t time_of(const dos_stamp &s, const zone_bias &bias) {
    if (!s.valid) return 0;
    if (!bias.known) return dos_to_time(s.date, s.time);
    long long local = local_seconds(s.date, s.time);
    // Local times are whole seconds: with a bias of whole seconds too, the
    // sum needs no division.
    if (bias.whole_seconds) return calendar_seconds(local + bias.seconds);
    return calendar_time((local + epoch_offset) * ticks_per_second + bias.ticks);
}

}  // namespace brt::io

extern "C" long _d2ttime(unsigned date, unsigned time) {
    return brt::io::dos_to_time(date, time);
}
