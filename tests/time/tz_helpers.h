// Setting TZ in brimrt's own environment, and comparing broken-down times.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "brt_env.h"
#include "brt_api.h"

constexpr int brt_EINVAL = 9;  // brimrt's errno value

// Sets (or, for null, removes) TZ and re-reads the zone.
inline void use_tz(const char *value) {
    setenv_("TZ", value, 1);
    tzset_();
}

struct fields {
    int year, mon, mday, hour, min, sec, wday, yday, isdst;
};

inline std::string show(const brt::tm &t) {
    char buf[96];
    snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d wday %d yday %d isdst %d",
             t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday,
             t.tm_yday, t.tm_isdst);
    return buf;
}

inline std::string show(const fields &f) {
    brt::tm t{f.sec, f.min, f.hour, f.mday, f.mon - 1, f.year - 1900, f.wday, f.yday, f.isdst};
    return show(t);
}

inline brt::tm make_tm(int year, int mon, int mday, int hour, int min, int sec, int isdst) {
    brt::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = mon - 1;
    t.tm_mday = mday;
    t.tm_hour = hour;
    t.tm_min = min;
    t.tm_sec = sec;
    t.tm_isdst = isdst;
    return t;
}
