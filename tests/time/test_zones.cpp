// The time-zone state from TZ texts and from the operating system, and
// localtime and mktime around the daylight-saving transitions.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include "tz_helpers.h"

namespace {

struct instant {
    unsigned long utc;
    fields local;
};

void expect_local(const char *tz, std::initializer_list<instant> cases) {
    use_tz(tz);
    for (auto &c : cases) {
        brt::time_t t = static_cast<brt::time_t>(c.utc);
        brt::tm got;
        std::memset(&got, 0x55, sizeof got);
        ASSERT_EQ(_localtime_(&t, &got), &got);
        EXPECT_EQ(show(got), show(c.local)) << tz << " at " << c.utc;
    }
}

TEST(Daylight, MonthWeekDayRules) {
    expect_local("PST8PDT,M3.2.0/2,M11.1.0/2", {
        {1615715999, {2021, 3, 14, 1, 59, 59, 0, 72, 0}},
        {1615716000, {2021, 3, 14, 3, 0, 0, 0, 72, 1}},
        {1636275599, {2021, 11, 7, 1, 59, 59, 0, 310, 1}},
        {1636275600, {2021, 11, 7, 1, 0, 0, 0, 310, 0}},
    });
}

TEST(Daylight, SouthernHemisphereSpansTheYearEnd) {
    expect_local("AEST-10AEDT,M10.1.0,M4.1.0/3", {
        {1610712000, {2021, 1, 15, 23, 0, 0, 5, 14, 1}},
        {1617465599, {2021, 4, 4, 2, 59, 59, 0, 93, 1}},
        {1617465600, {2021, 4, 4, 2, 0, 0, 0, 93, 0}},
        {1625140800, {2021, 7, 1, 22, 0, 0, 4, 181, 0}},
        {1633190399, {2021, 10, 3, 1, 59, 59, 0, 275, 0}},
        {1633190400, {2021, 10, 3, 3, 0, 0, 0, 275, 1}},
    });
}

// A half-hour shift: the end rule 02:00 daylight time is 01:30 standard.
TEST(Daylight, HalfHourShift) {
    expect_local("LHST-10:30LHDT-11,M10.1.0,M4.1.0", {
        {1617461999, {2021, 4, 4, 1, 59, 59, 0, 93, 1}},
        {1617462000, {2021, 4, 4, 1, 30, 0, 0, 93, 0}},
    });
}

TEST(Daylight, JulianAndDayOfYearRules) {
    // J60 is March 1 in every year; 59 is February 29 in a leap year.
    expect_local("XST3XDT,J60/0,300/0", {
        {1583031599, {2020, 2, 29, 23, 59, 59, 6, 59, 0}},
        {1583031600, {2020, 3, 1, 1, 0, 0, 0, 60, 1}},
        {1614567599, {2021, 2, 28, 23, 59, 59, 0, 58, 0}},
        {1614567600, {2021, 3, 1, 1, 0, 0, 1, 59, 1}},
    });
    // J59 is February 28 in every year: a leap year adds its day after it.
    expect_local("XST3XDT,J59/0,300/0", {
        {1582858799, {2020, 2, 27, 23, 59, 59, 4, 57, 0}},
        {1582858800, {2020, 2, 28, 1, 0, 0, 5, 58, 1}},
        {1583031600, {2020, 3, 1, 1, 0, 0, 0, 60, 1}},
    });
    expect_local("XST3XDT,59/0,300/0", {
        {1582945199, {2020, 2, 28, 23, 59, 59, 5, 58, 0}},
        {1582945200, {2020, 2, 29, 1, 0, 0, 6, 59, 1}},
    });
}

TEST(ZoneState, FromTzText) {
    struct {
        const char *tz;
        long timezone;
        int daylight;
        const char *std_name, *dst_name;
    } cases[] = {
        {"EST5EDT", 18000, 1, "EST", "EDT"},
        {":EST5EDT", 18000, 1, "EST", "EDT"},
        {"JST-9", -32400, 0, "JST", ""},
        {"IST-5:30", -19800, 0, "IST", ""},
        {"ABC+3:04:05", 11045, 0, "ABC", ""},
        {"CET-1CEST", -3600, 1, "CET", "CEST"},
        {"AAA3BBB1,M3.2.0,M11.1.0", 10800, 1, "AAA", "BBB"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij5", 18000, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", ""},
    };
    for (auto &c : cases) {
        use_tz(c.tz);
        EXPECT_EQ(brt::_timezone, c.timezone) << c.tz;
        EXPECT_EQ(brt::_daylight, c.daylight) << c.tz;
        EXPECT_STREQ(brt::_tzname[0], c.std_name) << c.tz;
        EXPECT_STREQ(brt::_tzname[1], c.dst_name) << c.tz;
    }
    // A name without an offset keeps the earlier offset.
    use_tz("JST-9");
    use_tz("NOOFFSET");
    EXPECT_EQ(brt::_timezone, -32400);
    EXPECT_STREQ(brt::_tzname[0], "NOOFFSET");
    EXPECT_EQ(brt::_daylight, 0);
}

// The names of one state stay readable while other states are published.
TEST(ZoneState, EarlierNamesStayIntact) {
    use_tz("ONE1TWO");
    const char *one = brt::_tzname[0];
    use_tz("THREE3FOUR");
    EXPECT_STREQ(one, "ONE");
    EXPECT_STREQ(brt::_tzname[0], "THREE");
}

TEST(ZoneMktime, DaylightFlag) {
    use_tz("EST5EDT,M4.1.0/2,M10.5.0/2");
    struct {
        brt::tm in;
        long want;
        int isdst;
    } cases[] = {
        {make_tm(2000, 7, 1, 12, 0, 0, -1), 962467200, 1},
        {make_tm(2000, 7, 1, 12, 0, 0, 0), 962470800, 0},
        {make_tm(2000, 1, 15, 12, 0, 0, -1), 947955600, 0},
        {make_tm(2000, 1, 15, 12, 0, 0, 1), 947952000, 1},  // still subtracts the shift
    };
    for (auto &c : cases) {
        brt::tm t = c.in;
        EXPECT_EQ(mktime_(&t), c.want) << show(c.in);
        EXPECT_EQ(t.tm_isdst, c.isdst) << show(c.in);
    }
    // A daylight offset given in the text: two hours ahead of standard time.
    use_tz("AAA3BBB1,M3.2.0,M11.1.0");
    brt::tm t = make_tm(2000, 7, 1, 12, 0, 0, -1);
    EXPECT_EQ(mktime_(&t), 962409600 + 13 * 3600);
    EXPECT_EQ(t.tm_isdst, 1);
}

TEST(Daylight, RulesNotGivenOrMalformedKeepTheEarlierOnes) {
    const unsigned long march_20_2021 = 1616241600;  // 12:00 UTC
    auto isdst = [&](const char *tz) {
        use_tz(tz);
        brt::time_t t = march_20_2021;
        brt::tm got;
        _localtime_(&t, &got);
        return got.tm_isdst;
    };
    EXPECT_EQ(isdst("EST5EDT,M4.1.0,M10.5.0"), 0);
    EXPECT_EQ(isdst("EST5EDT,M3.2.0,M11.1.0"), 1);
    const char *keep[] = {
        "EST5EDT",          "EST5EDT,M13.1.0,M4.1.0", "EST5EDT,M0.1.0",   "EST5EDT,M4.6.0",
        "EST5EDT,M4.1.7",   "EST5EDT,J0",             "EST5EDT,J366",     "EST5EDT,366",
        "EST5EDT,M4.1.0/x", "EST5EDT,Q",              "EST5EDT,M",        "EST5EDT,M4.",
    };
    for (const char *tz : keep) EXPECT_EQ(isdst(tz), 1) << tz;
    // A valid start rule is taken even when the end rule after it is not.
    EXPECT_EQ(isdst("EST5EDT,M4.1.0,M99"), 0);
    EXPECT_EQ(isdst("EST5EDT,M3.2.0,M11.1.0"), 1);
    // Week and weekday left out keep theirs (2nd week, Sunday).
    EXPECT_EQ(isdst("EST5EDT,M3,M11"), 1);
    EXPECT_EQ(isdst("EST5EDT,M4,M11"), 0);
}

TEST(ZoneState, FromTheSystemWithoutTz) {
    use_tz(nullptr);
    TIME_ZONE_INFORMATION info;
    DWORD state = GetTimeZoneInformation(&info);
    ASSERT_NE(state, TIME_ZONE_ID_INVALID);
    auto initials = [](const WCHAR *name) {
        std::string s;
        for (int i = 0; i < 32 && name[i]; ++i)
            if (name[i] != L' ' && (i == 0 || name[i - 1] == L' ')) s += char(name[i] & 0xFF);
        return s.substr(0, 30);
    };
    EXPECT_EQ(brt::_timezone, (info.Bias + info.StandardBias) * 60);
    EXPECT_EQ(brt::_tzname[0], initials(info.StandardName));
    bool has_daylight = state != TIME_ZONE_ID_UNKNOWN && info.DaylightDate.wMonth != 0;
    EXPECT_EQ(brt::_daylight, state == TIME_ZONE_ID_DAYLIGHT ? 1 : 0);
    EXPECT_EQ(brt::_tzname[1], has_daylight ? initials(info.DaylightName) : std::string());

    // The local time of now is the system's local time.
    SYSTEMTIME st;
    GetLocalTime(&st);
    brt::time_t now = time_(nullptr);
    brt::tm local;
    _localtime_(&now, &local);
    long long a = ((st.wDay * 24LL + st.wHour) * 60 + st.wMinute) * 60 + st.wSecond;
    long long b = ((local.tm_mday * 24LL + local.tm_hour) * 60 + local.tm_min) * 60 + local.tm_sec;
    EXPECT_LE(std::llabs(a - b), 2) << show(local);
    EXPECT_EQ(local.tm_isdst, state == TIME_ZONE_ID_DAYLIGHT ? 1 : 0);
}

}  // namespace
