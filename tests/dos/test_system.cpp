// The DOS date and time (read, and set only with values that must fail, so
// the clock never moves), drives, disk space and memory blocks.
#include <gtest/gtest.h>
#include <windows.h>
#include "brt_core.h"
#include "brt_dos.h"

namespace {

constexpr int B_EINVAL = 9;

TEST(DosClock, ReadsTheLocalClock) {
    // The library's reads lie between two readings of the system clock. If the second changed in
    // between, a field may belong to either side, so the round is dropped and tried again, up to
    // five times.
    for (int tries = 0; tries < 5; ++tries) {
        SYSTEMTIME before, after;
        GetLocalTime(&before);
        brt::dosdate_t d;
        brt::dostime_t t;
        _dos_getdate_(&d);
        _dos_gettime_(&t);
        GetLocalTime(&after);
        if (before.wSecond != after.wSecond) continue;
        EXPECT_EQ(d.year, before.wYear);
        EXPECT_EQ(d.month, before.wMonth);
        EXPECT_EQ(d.day, before.wDay);
        EXPECT_EQ(d.dayofweek, before.wDayOfWeek);
        EXPECT_EQ(t.hour, before.wHour);
        EXPECT_EQ(t.minute, before.wMinute);
        EXPECT_EQ(t.second, before.wSecond);
        // Hundredths are milliseconds / 10, and time goes on between the calls: 457 ms before and
        // 463 ms after allow 45 or 46.
        EXPECT_GE(t.hsecond, before.wMilliseconds / 10);
        EXPECT_LE(t.hsecond, after.wMilliseconds / 10);
        return;
    }
    FAIL() << "the clock kept moving";
}

TEST(DosClock, SettersRefuseBadValuesAndLeaveTheClock) {
    brt::dosdate_t today;
    _dos_getdate_(&today);
    // The fields are day, month, year and day of week: day 32, month 13, 30 February and all
    // zeros.
    brt::dosdate_t bad_dates[] = {{32, 1, 2020, 0}, {1, 13, 2020, 0}, {30, 2, 2021, 0}, {0, 0, 0, 0}};
    for (auto d : bad_dates) {
        brt_doserrno() = 0;
        EXPECT_NE(_dos_setdate_(&d), 0u) << int(d.day) << "/" << int(d.month);
        EXPECT_NE(brt_doserrno(), 0);
    }
    // Each row has one field just past its range: hour 24, minute 60, second 60, hundredth 100.
    brt::dostime_t bad_times[] = {{24, 0, 0, 0}, {12, 60, 0, 0}, {12, 0, 60, 0}, {12, 0, 0, 100}};
    for (auto t : bad_times) EXPECT_NE(_dos_settime_(&t), 0u) << int(t.hour) << ":" << int(t.minute);
    // The refusals left the clock alone: today's date reads back.
    brt::dosdate_t after;
    _dos_getdate_(&after);
    EXPECT_EQ(after.year, today.year);
    EXPECT_EQ(after.month, today.month);
    EXPECT_EQ(after.day, today.day);
    EXPECT_EQ(_dos_setdate_(nullptr), static_cast<unsigned>(-1));
    EXPECT_EQ(_dos_settime_(nullptr), static_cast<unsigned>(-1));
    EXPECT_EQ(brt_errno(), B_EINVAL);
}

TEST(DosDrives, CurrentDriveAndDiskSpace) {
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    // Drives count from A as 1. The | 0x20 makes the letter lower case, so "C:\..." gives 'c' -
    // 'a' + 1 = 3.
    unsigned want = (cwd[0] | 0x20) - 'a' + 1;
    unsigned d = 0;
    EXPECT_EQ(_dos_getdrive_(&d), want);
    EXPECT_EQ(d, want);

    unsigned total = 0;
    _dos_setdrive_(want, &total);
    // total started as 0, so this shows that the call wrote -1 there and not a number of drives.
    EXPECT_EQ(total, static_cast<unsigned>(-1));
    char again[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, again);
    EXPECT_STREQ(again, cwd) << "the same drive keeps its directory";

    brt_diskfree_t info{};
    // Drive 0 means the current drive.
    EXPECT_EQ(_dos_getdiskfree_(0, &info), 0u);
    EXPECT_GT(info.total_clusters, 0u);
    EXPECT_GE(info.total_clusters, info.avail_clusters);
    EXPECT_GT(info.bytes_per_sector * info.sectors_per_cluster, 0u);

    // A drive with no letter mapped (Wine maps a few; Q: is not one of
    // them here) and numbers past Z change nothing.
    if (GetLogicalDrives() & (1u << 16)) GTEST_SKIP() << "Q: exists here";
    // Drive 17 is Q:, bit 16 of GetLogicalDrives, where A: is bit 0. The numbers 1 to 4 are
    // markers: total_clusters still being 1 shows that the failed call did not fill it in.
    brt_diskfree_t untouched{1, 2, 3, 4};
    EXPECT_EQ(_dos_getdiskfree_(17, &untouched), static_cast<unsigned>(-1));
    EXPECT_EQ(untouched.total_clusters, 1u);
    // An unmapped letter, the first number past Z (26), and one too big for a byte, which would
    // turn into 44 if cut to eight bits.
    for (unsigned bad : {17u, 27u, 300u}) {
        total = 0;
        _dos_setdrive_(bad, &total);
        GetCurrentDirectoryA(MAX_PATH, again);
        EXPECT_STREQ(again, cwd) << bad;
    }
    EXPECT_EQ(_dos_getdiskfree_(0, nullptr), static_cast<unsigned>(-1));
}

TEST(DosMemory, ParagraphBlocks) {
    void *p = nullptr;
    ASSERT_EQ(_dos_allocmem_(1, &p), 0u);
    ASSERT_NE(p, nullptr);
    // GlobalSize wants a handle; for a fixed block that is the pointer itself. The system may
    // round the size up, so 16 is the least and not the exact value.
    EXPECT_GE(GlobalSize(p), 16u) << "one paragraph";
    memset(p, 0xAB, 16);
    EXPECT_EQ(_dos_freemem_(p), 0u);
    void *big = nullptr;
    // 4096 paragraphs of 16 bytes are 65536 bytes.
    ASSERT_EQ(_dos_allocmem_(4096, &big), 0u);
    EXPECT_GE(GlobalSize(big), 65536u);
    EXPECT_EQ(_dos_freemem_(big), 0u);
    void *none = reinterpret_cast<void *>(1);
    // 0x10000000 * 16 is 2 to the 32nd, which wraps to 0 in 32 bits. Without a check before the
    // multiplication the call would ask for no bytes at all.
    EXPECT_EQ(_dos_allocmem_(0x10000000u, &none), static_cast<unsigned>(-1)) << "4 GiB does not fit";
    EXPECT_EQ(none, reinterpret_cast<void *>(1));
    EXPECT_EQ(_dos_allocmem_(1, nullptr), static_cast<unsigned>(-1));
    EXPECT_EQ(_dos_freemem_(nullptr), static_cast<unsigned>(-1));
}

}  // namespace
