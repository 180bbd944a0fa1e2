// The fixed English names of the date and time texts, and the helpers that
// turn out-of-range struct tm fields into a harmless placeholder instead of
// an index past a table.
#pragma once

namespace brt::time::text {

inline constexpr const char *short_days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
inline constexpr const char *long_days[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
inline constexpr const char *short_months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline constexpr const char *long_months[12] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The day or month name for field value v, or "?" when v is out of range.
inline const char *name_of(const char *const *names, int count, int v) {
    return static_cast<unsigned>(v) < static_cast<unsigned>(count) ? names[v] : "?";
}

}  // namespace brt::time::text
