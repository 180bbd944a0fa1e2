// The time-zone state a process starts with, before anything re-reads it,
// and the built-in daylight rules. This runs in a program of its own: the
// rules persist once a TZ text has given others.
#include <gtest/gtest.h>
#include "tz_helpers.h"

namespace {

TEST(InitialZone, IsEasternTimeWithTheBuiltInRules) {
    EXPECT_EQ(brt::_timezone, 18000);
    EXPECT_EQ(brt::_daylight, 1);
    EXPECT_STREQ(brt::_tzname[0], "EST");
    EXPECT_STREQ(brt::_tzname[1], "EDT");

    // Daylight time from the first Sunday of April 02:00 to the last
    // Sunday of October 01:00 standard time.
    use_tz("EST5EDT");
    struct {
        unsigned long utc;
        fields local;
    } cases[] = {
        {1617519599, {2021, 4, 4, 1, 59, 59, 0, 93, 0}},
        {1617519600, {2021, 4, 4, 3, 0, 0, 0, 93, 1}},
        {1635659999, {2021, 10, 31, 1, 59, 59, 0, 303, 1}},
        {1635660000, {2021, 10, 31, 1, 0, 0, 0, 303, 0}},
        {0, {1969, 12, 31, 19, 0, 0, 3, 364, 0}},
        {0xFFFFFFFF, {2106, 2, 7, 1, 28, 15, 0, 37, 0}},
    };
    for (auto &c : cases) {
        brt::time_t t = static_cast<brt::time_t>(c.utc);
        brt::tm got;
        ASSERT_EQ(_localtime_(&t, &got), &got);
        EXPECT_EQ(show(got), show(c.local)) << c.utc;
    }
}

}  // namespace
