// Fixed broken-down times, TZ set in brimrt's environment, and widening.
#pragma once
#include <string>
#include "brt_core.h"
#include "brt_api.h"
#include "brt_env.h"

constexpr int brt_EINVAL = 9;  // brimrt's errno value

// A complete brt::tm; wday and yday are given, not derived.
inline brt::tm at(int year, int mon, int mday, int hour, int min, int sec, int wday, int yday,
                  int isdst = 0) {
    return {sec, min, hour, mday, mon - 1, year - 1900, wday, yday, isdst};
}

// Thursday 1996-12-05 09:07:03, day 339 of a leap year.
inline const brt::tm thursday = at(1996, 12, 5, 9, 7, 3, 4, 339);

inline void use_tz(const char *value) {
    setenv_("TZ", value, 1);
    tzset_();
}

inline std::wstring widen(const std::string &s) {
    std::wstring w;
    for (unsigned char c : s) w += static_cast<wchar_t>(c);
    return w;
}
