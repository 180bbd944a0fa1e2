// time, ftime and clock: the current time through the local clock and the
// zone, and the clock from the library's start.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include "run_program.h"
#include "tz_helpers.h"

namespace {

// Seconds since 1970 of the system's UTC clock, computed here.
long long system_utc() {
    SYSTEMTIME st;
    GetSystemTime(&st);
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    ULARGE_INTEGER u;
    u.LowPart = ft.dwLowDateTime;
    u.HighPart = ft.dwHighDateTime;
    return static_cast<long long>(u.QuadPart / 10000000ULL) - 11644473600LL;
}

TEST(Time, IsTheSystemsUtcWithTheSystemsZone) {
    use_tz(nullptr);
    brt::time_t stored = 0;
    long long before = system_utc();
    brt::time_t t = time_(&stored);
    long long after = system_utc();
    EXPECT_EQ(stored, t);
    EXPECT_GE(static_cast<long long>(static_cast<unsigned long>(t)), before - 1);
    EXPECT_LE(static_cast<long long>(static_cast<unsigned long>(t)), after + 1);
    long long again = static_cast<unsigned long>(time_(nullptr));
    EXPECT_GE(again, static_cast<long long>(static_cast<unsigned long>(t)));
    EXPECT_LE(again - static_cast<long long>(static_cast<unsigned long>(t)), 2);
}

// With TZ the local clock is read as a time of that zone: the results of
// two zones differ by the difference of their offsets.
TEST(Time, FollowsTz) {
    use_tz("AAA0");
    brt::time_t a = time_(nullptr);
    use_tz("BBB-7");
    brt::time_t b = time_(nullptr);
    long diff = a - b - 7 * 3600;
    EXPECT_LE(diff < 0 ? -diff : diff, 2);
}

TEST(Ftime, Fields) {
    struct {
        const char *tz;
        short timezone;
        short dstflag;
    } cases[] = {
        {"UTC0", 0, 0},
        {"JST-9", -540, 0},
        {"NPT-5:45", -345, 0},
        {"HST10", 600, 0},
        // daylight time all year: from January 1 to past the end of the
        // last day even of a leap year (the end time lies outside its day)
        {"XST3XDT,0/0,365/25", 180, 1},
    };
    for (auto &c : cases) {
        use_tz(c.tz);
        brt::timeb tb;
        std::memset(&tb, 0x55, sizeof tb);
        brt::time_t before = time_(nullptr);
        ASSERT_EQ(ftime_(&tb), 0) << c.tz;
        EXPECT_EQ(tb.timezone, c.timezone) << c.tz;
        EXPECT_EQ(tb.dstflag, c.dstflag) << c.tz;
        EXPECT_LT(tb.millitm, 1000) << c.tz;
        long diff = tb.time - before;
        EXPECT_LE(diff < 0 ? -diff : diff, 2) << c.tz;
    }
    EXPECT_EQ(ftime_(nullptr), -1);
}

TEST(Clock, CountsMilliseconds) {
    long a = clock_();
    ASSERT_GE(a, 0);
    Sleep(200);
    long b = clock_();
    EXPECT_GE(b - a, 150);
    EXPECT_LT(b - a, 2000);
}

TEST(Clock, StartsNearZeroInANewProgram) {
    program_result r = run_program(program_path("clock_probe.exe"), "clock_probe");
    EXPECT_LT(r.exit_code, 3000u);  // milliseconds from the library's start to main
}

}  // namespace
