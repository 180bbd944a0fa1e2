// _strdate and _strtime, narrow and wide: the current local date and time
// of day, without disturbing the thread's localtime record.
#include <gtest/gtest.h>
#include <cstring>
#include "helpers.h"

namespace {

// Calls f until the clock did not move across the call, then checks its
// text against the current local time formatted by strftime.
template <class F>
void expect_now(const char *fmt, F f) {
    for (int tries = 0; tries < 5; ++tries) {
        brt_time_t before = time_(nullptr);
        std::string got = f();
        brt_time_t after = time_(nullptr);
        if (before != after) continue;
        struct tm local;
        _localtime_(&before, &local);
        char want[16];
        ASSERT_EQ(strftime_(want, sizeof want, fmt, &local), 8u);
        EXPECT_EQ(got, want);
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
    brt_time_t t = 849776823;
    struct tm *rec = localtime_(&t);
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
