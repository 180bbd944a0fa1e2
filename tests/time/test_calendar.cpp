// gmtime over the whole unsigned range against a calendar kept here day by
// day; mktime's normalisation and its -1 rule; the reentrant forms and the
// per-thread record.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include "brt_core.h"
#include "tz_helpers.h"

namespace {

// Both century cases lie in the tested range: 2000 is a leap year, 2100 is not.
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m is 0 for January, unlike the month in a fields record, which runs from 1.
int month_length(int y, int m) {
    static const int len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 1 && leap(y) ? 29 : len[m];
}

TEST(Gmtime, KnownInstants) {
    struct {
        unsigned long t;
        fields f;
    } cases[] = {
        {0, {1970, 1, 1, 0, 0, 0, 4, 0, 0}},
        {86399, {1970, 1, 1, 23, 59, 59, 4, 0, 0}},
        {68255999, {1972, 2, 29, 23, 59, 59, 2, 59, 0}},
        {951782400, {2000, 2, 29, 0, 0, 0, 2, 59, 0}},
        {978307199, {2000, 12, 31, 23, 59, 59, 0, 365, 0}},
        {0x7FFFFFFF, {2038, 1, 19, 3, 14, 7, 2, 18, 0}},
        {0x80000000, {2038, 1, 19, 3, 14, 8, 2, 18, 0}},
        {4107456000, {2100, 2, 28, 0, 0, 0, 0, 58, 0}},
        {4107542400, {2100, 3, 1, 0, 0, 0, 1, 59, 0}},
        {4133980799, {2100, 12, 31, 23, 59, 59, 5, 364, 0}},
        {0xFFFFFFFF, {2106, 2, 7, 6, 28, 15, 0, 37, 0}},
    };
    for (auto &c : cases) {
        // From 0x80000000 on, the cast gives a negative brt::time_t; the rows from 2038 to 2106
        // hold only if the library reads it as unsigned.
        brt::time_t t = static_cast<brt::time_t>(c.t);
        brt::tm got;
        // The fill keeps a field that the call leaves unwritten from passing as a zero.
        std::memset(&got, 0x55, sizeof got);
        ASSERT_EQ(_gmtime_(&t, &got), &got);
        EXPECT_EQ(show(got), show(c.f)) << c.t;
    }
}

// Every day from 1970 to 2106 at a time of day that moves through the day.
TEST(Gmtime, EveryDayMatchesTheCalendar) {
    // 1 January 1970 was a Thursday, hence weekday 4; m and yday count from 0, d from 1.
    int y = 1970, m = 0, d = 1, yday = 0, wday = 4;
    for (unsigned long day = 0; day <= 0xFFFFFFFFUL / 86400; ++day) {
        // 7919 shares no factor with 86400, so no time of day repeats within the 49711 days; day 1
        // is tried at 02:11:59.
        unsigned long second = (day * 7919) % 86400;
        // The last day, 49710, is cut short: the range ends 23295 seconds into it, and a later
        // second would wrap round to 1970.
        if (day == 0xFFFFFFFFUL / 86400) second %= 0xFFFFFFFFUL % 86400 + 1;
        brt::time_t t = static_cast<brt::time_t>(day * 86400 + second);
        brt::tm got;
        _gmtime_(&t, &got);
        fields want{y, m + 1, d, int(second / 3600), int(second / 60 % 60), int(second % 60),
                    wday, yday, 0};
        if (show(got) != show(want)) {
            ADD_FAILURE() << "time " << day * 86400 + second << ": " << show(got) << ", want "
                          << show(want);
            // Stops at the first mismatch, as one calendar error could repeat on thousands of
            // later days.
            return;
        }
        wday = (wday + 1) % 7;
        ++yday;
        // d is raised before the test, so 28 February 1972 goes on to the 29th (29 > 29 is false),
        // while in 2100 the month changes at once.
        if (++d > month_length(y, m)) {
            d = 1;
            if (++m == 12) {
                m = 0;
                ++y;
                yday = 0;
            }
        }
    }
}

// Out-of-range fields carry into the larger ones: month 0 of 2000 is December 1999, so month -23
// is January 1998, and hour -25 on 1 January 2000 is 23:00 on 30 December. UTC0 keeps a zone
// offset out of the sums.
TEST(Mktime, NormalisesFieldsBothWays) {
    use_tz("UTC0");
    struct {
        brt::tm in;
        long long want;  // -1 for "not representable"
        fields norm;
    } cases[] = {
        {make_tm(1999, 13, 1, 0, 0, 0, 0), 946684800, {2000, 1, 1, 0, 0, 0, 6, 0, 0}},
        {make_tm(2000, 0, 15, 12, 0, 0, 0), 945259200, {1999, 12, 15, 12, 0, 0, 3, 348, 0}},
        {make_tm(2000, 3, 0, 0, 0, 0, 0), 951782400, {2000, 2, 29, 0, 0, 0, 2, 59, 0}},
        {make_tm(2001, 3, 0, 0, 0, 0, 0), 983318400, {2001, 2, 28, 0, 0, 0, 3, 58, 0}},
        {make_tm(2000, 1, 1, 0, 0, -1, 0), 946684799, {1999, 12, 31, 23, 59, 59, 5, 364, 0}},
        {make_tm(2000, 1, 1, -25, 0, 0, 0), 946594800, {1999, 12, 30, 23, 0, 0, 4, 363, 0}},
        {make_tm(2000, 1, 1, 0, 1440, 0, 0), 946771200, {2000, 1, 2, 0, 0, 0, 0, 1, 0}},
        {make_tm(2000, 1, 1, 0, 0, 86400 * 366, 0), 978307200, {2001, 1, 1, 0, 0, 0, 1, 0, 0}},
        {make_tm(1970, 1, 1 + 36525, 0, 0, 0, 0), 3155760000LL, {2070, 1, 1, 0, 0, 0, 3, 0, 0}},
        {make_tm(2000, -23, 1, 0, 0, 0, 0), 883612800, {1998, 1, 1, 0, 0, 0, 4, 0, 0}},
        {make_tm(2000, 1, -365, 0, 0, 0, 0), 915062400, {1998, 12, 31, 0, 0, 0, 4, 364, 0}},
        // Fields before the epoch that add up to a time after it.
        {make_tm(1969, 12, 31, 48, 0, 0, 0), 86400, {1970, 1, 2, 0, 0, 0, 5, 1, 0}},
        {make_tm(1960, 1, 1, 24 * 3653, 0, 0, 0), 0, {1970, 1, 1, 0, 0, 0, 4, 0, 0}},
        // The ends of the range.
        {make_tm(1970, 1, 1, 0, 0, 0, 0), 0, {1970, 1, 1, 0, 0, 0, 4, 0, 0}},
        {make_tm(2106, 2, 7, 6, 28, 15, 0), 0xFFFFFFFFLL, {2106, 2, 7, 6, 28, 15, 0, 37, 0}},
        {make_tm(2106, 2, 7, 6, 28, 16, 0), -1, {2106, 2, 7, 6, 28, 16, 0, 37, 0}},
        {make_tm(1969, 12, 31, 23, 59, 59, 0), -1, {1969, 12, 31, 23, 59, 59, 3, 364, 0}},
    };
    for (auto &c : cases) {
        // mktime_ rewrites its argument, so it gets a copy and the messages can still print the
        // input.
        brt::tm t = c.in;
        brt::time_t got = mktime_(&t);
        // In 32 bits a wanted -1 equals 0xFFFFFFFF, the valid result for the last second of the
        // range; the value alone cannot tell the two apart.
        EXPECT_EQ(static_cast<unsigned long>(got), static_cast<unsigned long>(c.want))
            << show(c.in);
        // This holds for the -1 rows too: the fields, weekday and day of the year are expected to
        // be normalised even when the time is not representable.
        EXPECT_EQ(show(t), show(c.norm)) << show(c.in);
    }
}

TEST(Mktime, RoundTripsGmtime) {
    use_tz("UTC0");
    unsigned long t = 12345;
    // The product wraps at 32 bits, which spreads the 5000 values, all different, over the whole
    // unsigned range.
    for (int i = 0; i < 5000; ++i, t = t * 2654435761UL + 97) {
        brt::time_t tt = static_cast<brt::time_t>(t);
        brt::tm tm;
        _gmtime_(&tt, &tm);
        ASSERT_EQ(static_cast<unsigned long>(mktime_(&tm)), t) << show(tm);
    }
}

// 31 December of a year given as tm_year itself (make_tm's year - 1900
// cannot reach the largest ones).
brt::tm with_year(int tm_year) {
    brt::tm t = make_tm(2000, 12, 31, 0, 0, 0, 0);
    t.tm_year = tm_year;
    return t;
}

TEST(Mktime, RejectsYearsBefore1900AndHugeFields) {
    use_tz("UTC0");
    // 1899 gives tm_year -1. The largest int less 1900 is the last tm_year whose calendar year
    // fits an int; the row after it overflows once 1900 is added. The last row's day is the lowest
    // int.
    brt::tm cases[] = {
        make_tm(1899, 12, 31, 23, 59, 59, 0),
        make_tm(1900 - 184844640, 1, 1, 0, 0, 0, 0),
        with_year(0x7FFFFFFF - 1900),
        with_year(0x7FFFFFFF),
        make_tm(2000, 1, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0),
        make_tm(2000, 1, -0x7FFFFFFF - 1, 0, 0, 0, 0),
    };
    for (auto &c : cases) {
        brt::tm t = c;
        EXPECT_EQ(mktime_(&t), -1) << show(c);
    }
    // Cleared first, so that the value checked below must come from this call.
    brt_errno() = 0;
    EXPECT_EQ(mktime_(nullptr), -1);
    EXPECT_EQ(brt_errno(), brt_EINVAL);
}

// Local midnight on 1 January 1970 is 05:00 UTC in EST5, so 5 * 3600 = 18000. In JST-9 it is 15:00
// UTC on the day before, ahead of the epoch and so -1; nine hours later the result is exactly 0.
TEST(Mktime, EpochInZonesWestAndEast) {
    struct {
        const char *tz;
        long long want;
    } cases[] = {{"EST5", 18000}, {"UTC0", 0}, {"JST-9", -1}};
    for (auto &c : cases) {
        use_tz(c.tz);
        brt::tm t = make_tm(1970, 1, 1, 0, 0, 0, 0);
        EXPECT_EQ(mktime_(&t), c.want) << c.tz;
    }
    use_tz("JST-9");
    brt::tm t = make_tm(1970, 1, 1, 9, 0, 0, 0);
    EXPECT_EQ(mktime_(&t), 0);
}

TEST(ReentrantForms, FillTheCallersRecord) {
    // A zone away from UTC tells the two forms apart: for time 0 _gmtime_ must give 00:00 and
    // _localtime_ 09:00.
    use_tz("JST-9");
    brt::time_t t = 0;
    brt::tm a, b;
    std::memset(&b, 0x55, sizeof b);
    ASSERT_EQ(_gmtime_(&t, &a), &a);
    ASSERT_EQ(_localtime_(&t, &b), &b);
    EXPECT_EQ(show(a), show(fields{1970, 1, 1, 0, 0, 0, 4, 0, 0}));
    EXPECT_EQ(show(b), show(fields{1970, 1, 1, 9, 0, 0, 4, 0, 0}));

    brt_errno() = 0;
    EXPECT_EQ(_gmtime_(nullptr, &a), nullptr);
    EXPECT_EQ(brt_errno(), brt_EINVAL);
    brt_errno() = 0;
    EXPECT_EQ(_localtime_(&t, nullptr), nullptr);
    EXPECT_EQ(brt_errno(), brt_EINVAL);
    EXPECT_EQ(gmtime_(nullptr), nullptr);
}

// gmtime and localtime share one record per thread; each thread has its own.
DWORD WINAPI other_thread(void *arg) {
    // 365 days after the epoch is 1 January 1971, so a record shared with the main thread would
    // change its year from 70 to 71.
    brt::time_t t = 86400 * 365;
    brt::tm **out = static_cast<brt::tm **>(arg);
    for (int i = 0; i < 1000; ++i) out[0] = gmtime_(&t);
    out[1] = localtime_(&t);
    return 0;
}

TEST(ThreadRecord, SharedByGmtimeAndLocaltimeButNotByThreads) {
    use_tz("UTC0");
    brt::time_t t = 0;
    brt::tm *mine = gmtime_(&t);
    ASSERT_NE(mine, nullptr);
    brt::tm *theirs[2] = {};
    HANDLE h = CreateThread(nullptr, 0, other_thread, theirs, 0, nullptr);
    ASSERT_NE(h, nullptr);
    // The thread writes its pointers into theirs on this stack, so it must have ended before they
    // are read.
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
    EXPECT_NE(theirs[0], mine);
    EXPECT_EQ(theirs[0], theirs[1]);
    EXPECT_EQ(mine->tm_year, 70);  // untouched by the other thread
    EXPECT_EQ(theirs[0]->tm_year, 71);

    // localtime_ must return the record gmtime_ gave earlier, so the date seen through mine moves
    // on to 2 January.
    brt::time_t later = 86400;
    EXPECT_EQ(localtime_(&later), mine);
    EXPECT_EQ(mine->tm_mday, 2);
}

}  // namespace
