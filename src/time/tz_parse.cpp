// The TZ text: [:]std[offset][dst[offset][,start[,end]]], where an offset
// is [+|-]hh[:mm[:ss]] (positive west of Greenwich) and a rule is Jn, n or
// Mm.w.d, each optionally followed by /hh[:mm[:ss]].
#include "time/zone.h"

namespace brt::time {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Unsigned decimal; any number of digits (wrapping, never undefined).
unsigned long read_number(const char *&p) {
    unsigned long v = 0;
    while (is_digit(*p)) v = v * 10 + static_cast<unsigned long>(*p++ - '0');
    return v;
}

// A zone name ends at NUL, ',', '+', '-' or a digit; 30 characters at
// most are kept, the rest skipped.
void read_name(const char *&p, char *name) {
    int n = 0;
    for (; *p && *p != ',' && *p != '+' && *p != '-' && !is_digit(*p); ++p)
        if (n < name_size - 1) name[n++] = *p;
    name[n] = '\0';
}

// hh[:mm[:ss]] after the first digit; returns the seconds.
unsigned long read_clock(const char *&p) {
    unsigned long s = read_number(p) * 3600;
    if (*p == ':') {
        ++p;
        s += read_number(p) * 60;
        if (*p == ':') {
            ++p;
            s += read_number(p);
        }
    }
    return s;
}

// [+|-]hh[:mm[:ss]]; without digits the offset keeps its value.
void read_offset(const char *&p, long &offset) {
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (!is_digit(*p)) return;
    unsigned long s = read_clock(p);
    offset = static_cast<long>(negative ? 0 - s : s);
}

// One rule into r; false (r then partly written) when the text is not a
// rule or a value is out of range.
bool read_rule(const char *&p, struct tm &r) {
    if (*p == 'J') {
        ++p;
        if (!is_digit(*p)) return false;
        unsigned long n = read_number(p);
        if (n < 1 || n > 365) return false;
        r.tm_isdst = rule_julian;
        r.tm_yday = static_cast<int>(n);
    } else if (*p == 'M') {
        ++p;
        if (!is_digit(*p)) return false;
        unsigned long m = read_number(p);
        if (m < 1 || m > 12) return false;
        r.tm_isdst = rule_month_week_day;
        r.tm_mon = static_cast<int>(m - 1);
        if (*p == '.') {
            ++p;
            if (!is_digit(*p)) return false;
            unsigned long w = read_number(p);
            if (w < 1 || w > 5) return false;
            r.tm_mday = static_cast<int>(w);
            if (*p == '.') {
                ++p;
                if (!is_digit(*p)) return false;
                unsigned long d = read_number(p);
                if (d > 6) return false;
                r.tm_wday = static_cast<int>(d);
            }
        }
        // A week or weekday kept from a rule of another kind must still be
        // in range.
        if (r.tm_mday < 1 || r.tm_mday > 5) r.tm_mday = 1;
        if (r.tm_wday < 0 || r.tm_wday > 6) r.tm_wday = 0;
    } else if (is_digit(*p)) {
        unsigned long n = read_number(p);
        if (n > 365) return false;
        r.tm_isdst = rule_day_of_year;
        r.tm_yday = static_cast<int>(n);
    } else {
        return false;
    }
    unsigned long hour = 2, minute = 0, second = 0;
    if (*p == '/') {
        ++p;
        if (!is_digit(*p)) return false;
        hour = read_number(p);
        minute = second = 0;
        if (*p == ':') {
            ++p;
            minute = read_number(p);
            if (*p == ':') {
                ++p;
                second = read_number(p);
            }
        }
    }
    r.tm_hour = static_cast<int>(hour);
    r.tm_min = static_cast<int>(minute);
    r.tm_sec = static_cast<int>(second);
    return true;
}

}  // namespace

void parse_tz(const char *text, zone &z) {
    const char *p = text;
    if (*p == ':') ++p;
    z.daylight = 0;
    read_name(p, z.names[0]);
    read_offset(p, z.timezone);
    if (!*p) {
        z.names[1][0] = '\0';
        return;
    }
    z.daylight = 1;
    read_name(p, z.names[1]);
    long daylight_offset = z.timezone - 3600;
    read_offset(p, daylight_offset);
    z.dst_adjust = z.timezone - daylight_offset;

    // A malformed rule is dropped, and so is everything after it.
    if (*p != ',') return;
    ++p;
    struct tm rule = z.start;
    if (!read_rule(p, rule)) return;
    z.start = rule;
    if (*p != ',') return;
    ++p;
    rule = z.end;
    if (!read_rule(p, rule)) return;
    // The end rule's time is given in daylight time and kept in standard
    // time, field by field.
    rule.tm_hour -= static_cast<int>(z.dst_adjust / 3600);
    rule.tm_min -= static_cast<int>(z.dst_adjust / 60 % 60);
    rule.tm_sec -= static_cast<int>(z.dst_adjust % 60);
    z.end = rule;
}

}  // namespace brt::time
