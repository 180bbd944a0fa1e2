// _strdate and _strtime, narrow and wide: the current local date and time
// of day, without disturbing the thread's localtime record.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include <cstring>
#include "helpers.h"

namespace {

// The system's local clock, rounded to the nearest second as time() rounds
// it, written by hand: the expectation shares nothing with the library's
// own time conversion and formatting.
std::string clock_text(const char *fmt) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME ft;
    SystemTimeToFileTime(&now, &ft);
    ULARGE_INTEGER u;
    u.LowPart = ft.dwLowDateTime;
    u.HighPart = ft.dwHighDateTime;
    if (now.wMilliseconds >= 500) u.QuadPart += 10000000;
    u.QuadPart -= u.QuadPart % 10000000;
    ft.dwLowDateTime = u.LowPart;
    ft.dwHighDateTime = u.HighPart;
    FileTimeToSystemTime(&ft, &now);
    char text[16];
    if (std::strcmp(fmt, "%m/%d/%y") == 0)
        std::snprintf(text, sizeof text, "%02u/%02u/%02u", now.wMonth, now.wDay, now.wYear % 100);
    else
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
    return text;
}

// Calls f until the clock's rounded second did not change across the call,
// then checks its text against that second.
template <class F>
void expect_now(const char *fmt, F f) {
    for (int tries = 0; tries < 5; ++tries) {
        std::string before = clock_text(fmt);
        std::string got = f();
        if (clock_text(fmt) != before) continue;
        EXPECT_EQ(got, before);
        return;
    }
    FAIL() << "the clock kept moving";
}

std::string narrow(const wchar_t *w) {
    std::string s;
    for (; *w; ++w) s += static_cast<char>(*w);
    return s;
}

TEST(Today, DateAndTimeShapes) {
    use_tz("JST-9");
    struct entry {
        const char *fmt;
        std::string (*call)();
    };
    for (const entry &e : std::initializer_list<entry>{
             {"%m/%d/%y", [] { char b[9]; return std::string(_strdate_(b)); }},
             {"%H:%M:%S", [] { char b[9]; return std::string(_strtime_(b)); }},
             {"%m/%d/%y", [] { wchar_t b[9]; return narrow(_wstrdate_(b)); }},
             {"%H:%M:%S", [] { wchar_t b[9]; return narrow(_wstrtime_(b)); }},
             {"%m/%d/%y", [] { wchar_t b[9]; return narrow(_ustrdate_(b)); }},
             {"%H:%M:%S", [] { wchar_t b[9]; return narrow(_ustrtime_(b)); }},
         }) {
        SCOPED_TRACE(e.fmt);
        expect_now(e.fmt, e.call);
    }
    use_tz("UTC0");
}

TEST(Today, WritesNineUnitsAndLeavesTheThreadRecord) {
    use_tz("UTC0");
    brt::time_t t = 849776823;
    brt::tm *rec = localtime_(&t);
    char buf[12];
    memset(buf, '#', sizeof buf);
    EXPECT_EQ(_strdate_(buf), buf);
    EXPECT_EQ(buf[8], '\0');
    EXPECT_EQ(buf[9], '#');
    wchar_t w[12];
    wmemset(w, L'#', 12);
    EXPECT_EQ(_wstrtime_(w), w);
    EXPECT_EQ(w[8], L'\0');
    EXPECT_EQ(w[9], L'#');
    EXPECT_EQ(rec->tm_year, 96);
    EXPECT_EQ(rec->tm_hour, 9);
    EXPECT_EQ(_strtime_(nullptr), nullptr);
}

}  // namespace
