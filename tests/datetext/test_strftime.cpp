// strftime, wcsftime and the narrow-format wide form, through one table:
// every conversion, the week numbers and day counts at the year's ends,
// the 12-hour clock, the time-zone names and the buffer limit.
#include <gtest/gtest.h>
#include <cstring>
#include "helpers.h"

namespace {

struct fmt_case {
    brt::tm t;
    const char *fmt;
    const char *want;
};

// Runs one case through the three entry points with a roomy buffer.
void expect_all(const fmt_case &c) {
    char n[128];
    wchar_t w[128];
    size_t len = strlen(c.want);
    SCOPED_TRACE(std::string("format ") + c.fmt);
    EXPECT_EQ(strftime_(n, sizeof n, c.fmt, &c.t), len);
    EXPECT_STREQ(n, c.want);
    std::wstring wfmt = widen(c.fmt), wwant = widen(c.want);
    EXPECT_EQ(wcsftime_(w, 128, wfmt.c_str(), &c.t), len);
    EXPECT_EQ(std::wstring(w), wwant);
    wmemset(w, L'#', 128);
    EXPECT_EQ(_ustrftime_ms_(w, 128, c.fmt, &c.t), len);
    EXPECT_EQ(std::wstring(w), wwant);
}

TEST(Strftime, EveryConversion) {
    const brt::tm &t = thursday;
    for (const fmt_case &c : std::initializer_list<fmt_case>{
             {t, "%a|%A", "Thu|Thursday"},
             {t, "%b|%h|%B", "Dec|Dec|December"},
             {t, "%c", "Thu Dec 05 09:07:03 1996"},
             {t, "%d|%m|%y|%Y", "05|12|96|1996"},
             {t, "%D", "12/05/96"},
             {t, "%H|%I|%M|%S|%p", "09|09|07|03|AM"},
             {t, "%j", "340"},
             {t, "%n|%t", "\n|\t"},
             {t, "%r", "09:07:03 AM"},
             {t, "%T|%X", "09:07:03|09:07:03"},
             {t, "%U|%W|%w", "48|49|4"},
             {t, "%x", "Thu Dec 05, 1996"},
             {t, "at %H.%M on %d.%m.", "at 09.07 on 05.12."},
             {t, "", ""},
         })
        expect_all(c);
}

TEST(Strftime, YearEndsAndWeekNumbers) {
    for (const fmt_case &c : std::initializer_list<fmt_case>{
             // 2001 starts on a Monday, 2006 on a Sunday, 2000 on a Saturday.
             {at(2001, 1, 1, 0, 0, 0, 1, 0), "%j %U %W", "001 00 01"},
             {at(2001, 1, 7, 0, 0, 0, 0, 6), "%U %W", "01 01"},
             {at(2001, 1, 8, 0, 0, 0, 1, 7), "%U %W", "01 02"},
             {at(2006, 1, 1, 0, 0, 0, 0, 0), "%j %U %W", "001 01 00"},
             {at(2006, 1, 2, 0, 0, 0, 1, 1), "%U %W", "01 01"},
             {at(2000, 1, 1, 0, 0, 0, 6, 0), "%j %U %W %y %Y", "001 00 00 00 2000"},
             {at(2000, 12, 31, 0, 0, 0, 0, 365), "%j %U %W", "366 53 52"},
             {at(1999, 12, 31, 0, 0, 0, 5, 364), "%j %U %W %y", "365 52 52 99"},
             {at(1900, 1, 1, 0, 0, 0, 1, 0), "%y %Y", "00 1900"},
             {at(2105, 3, 4, 0, 0, 0, 3, 62), "%y %Y", "05 2105"},
         })
        expect_all(c);
}

TEST(Strftime, TwelveHourClock) {
    struct hour_case {
        int hour;
        const char *want;
    };
    for (const hour_case &h : std::initializer_list<hour_case>{
             {0, "12 AM 00"}, {1, "01 AM 01"}, {11, "11 AM 11"},
             {12, "12 PM 12"}, {13, "01 PM 13"}, {23, "11 PM 23"}}) {
        brt::tm t = thursday;
        t.tm_hour = h.hour;
        expect_all({t, "%I %p %H", h.want});
    }
}

TEST(Strftime, OtherCharactersAfterThePercentSign) {
    const brt::tm &t = thursday;
    for (const fmt_case &c : std::initializer_list<fmt_case>{
             {t, "%%", "%"},
             {t, "100%% %q", "100% q"},
             {t, "%E%C%e%5%-", "ECe5-"},
             {t, "%Y%", "1996"},  // a lone % at the end gives nothing
         })
        expect_all(c);
}

TEST(Strftime, ZoneNamesFollowTzAndTheDaylightFlag) {
    brt::tm t = thursday;
    use_tz("EST5EDT");
    t.tm_isdst = 0;
    expect_all({t, "%Z|%z", "EST|EST"});
    t.tm_isdst = 1;
    expect_all({t, "%Z", "EDT"});
    t.tm_isdst = -1;  // unknown: the standard name
    expect_all({t, "%Z", "EST"});
    // %Z re-reads TZ by itself, without a tzset from the caller.
    setenv_("TZ", "JST-9", 1);
    t.tm_isdst = 0;
    expect_all({t, "[%Z]", "[JST]"});
    use_tz("UTC0");
}

TEST(Strftime, BufferLimit) {
    struct limit_case {
        const char *fmt;
        size_t max;
        size_t result;
        const char *stored;  // the first characters of the buffer
    };
    for (const limit_case &c : std::initializer_list<limit_case>{
             {"%H:%M:%S", 9, 8, "09:07:03"},  // fits with its NUL
             {"%H:%M:%S", 8, 0, "09:07:03"},  // one short: no NUL
             {"%A", 5, 0, "Thurs"},           // a piece cut at the room left
             {"%T", 4, 0, "09:0"},            // a sub-format cut too
             {"%j", 1, 0, "3"},
             {"x", 1, 0, "x"},
             {"", 1, 0, ""},
             {"abc", 0, 0, ""},
         }) {
        SCOPED_TRACE(std::string(c.fmt) + " max " + std::to_string(c.max));
        size_t n = strlen(c.stored);
        bool fits = c.result != 0 || c.fmt[0] == '\0';
        char buf[32];
        memset(buf, '#', sizeof buf);
        EXPECT_EQ(strftime_(buf, c.max, c.fmt, &thursday), c.result);
        EXPECT_EQ(std::string(buf, n), c.stored);
        EXPECT_EQ(buf[n], fits ? '\0' : '#');
        EXPECT_EQ(buf[n + 1], '#');

        wchar_t w[32];
        wmemset(w, L'#', 32);
        EXPECT_EQ(wcsftime_(w, c.max, widen(c.fmt).c_str(), &thursday), c.result);
        EXPECT_EQ(std::wstring(w, n), widen(c.stored));
        EXPECT_EQ(w[n], fits ? L'\0' : L'#');
        EXPECT_EQ(w[n + 1], L'#');
    }
}

TEST(Strftime, WideNamesAndTwinExports) {
    wchar_t w[64];
    EXPECT_EQ(_ustrftime_(w, 64, L"%B %d", &thursday), 11u);
    EXPECT_EQ(std::wstring(w), L"December 05");
    // Format units above the byte range are copied unchanged.
    const wchar_t fmt[] = {0x65E5, L'%', L'a', 0x3000, 0};
    EXPECT_EQ(wcsftime_(w, 64, fmt, &thursday), 5u);
    EXPECT_EQ(std::wstring(w), (std::wstring{0x65E5, L'T', L'h', L'u', 0x3000}));
    // Bytes of a narrow format become the units of the same value.
    EXPECT_EQ(_wstrftime_ms_(w, 64, "\xe9%d\xff", &thursday), 4u);
    EXPECT_EQ(std::wstring(w), (std::wstring{0xE9, L'0', L'5', 0xFF}));
}

TEST(Strftime, MissingArgumentsAreRefused) {
    char buf[16];
    wchar_t w[16];
    brt_errno() = 0;
    EXPECT_EQ(strftime_(buf, sizeof buf, "%Y", nullptr), 0u);
    EXPECT_EQ(brt_errno(), brt_EINVAL);
    brt_errno() = 0;
    EXPECT_EQ(strftime_(nullptr, 16, "%Y", &thursday), 0u);
    EXPECT_EQ(brt_errno(), brt_EINVAL);
    brt_errno() = 0;
    EXPECT_EQ(wcsftime_(w, 16, nullptr, &thursday), 0u);
    EXPECT_EQ(brt_errno(), brt_EINVAL);
}

}  // namespace
