// asctime and ctime in their narrow, wide and caller-buffer forms, the
// per-thread text they share, and the Japanese date text.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include "helpers.h"

namespace {

struct text_case {
    brt::tm t;
    const char *want;
};

// Between them the rows use every month and every weekday name, days padded with a blank and times
// padded with zeros.
const std::initializer_list<text_case> layouts = {
    {thursday, "Thu Dec  5 09:07:03 1996\n"},
    {at(2001, 1, 1, 0, 0, 0, 1, 0), "Mon Jan  1 00:00:00 2001\n"},
    {at(2000, 12, 31, 23, 59, 59, 0, 365), "Sun Dec 31 23:59:59 2000\n"},
    {at(1970, 2, 10, 12, 30, 0, 2, 40), "Tue Feb 10 12:30:00 1970\n"},
    {at(1900, 3, 21, 1, 2, 3, 3, 79), "Wed Mar 21 01:02:03 1900\n"},
    {at(2106, 4, 6, 4, 5, 6, 5, 95), "Fri Apr  6 04:05:06 2106\n"},
    {at(1999, 5, 8, 0, 0, 0, 6, 127), "Sat May  8 00:00:00 1999\n"},
    {at(2024, 6, 9, 0, 0, 0, 0, 160), "Sun Jun  9 00:00:00 2024\n"},
    {at(2024, 7, 1, 0, 0, 0, 1, 182), "Mon Jul  1 00:00:00 2024\n"},
    {at(2024, 8, 1, 0, 0, 0, 4, 213), "Thu Aug  1 00:00:00 2024\n"},
    {at(2024, 9, 1, 0, 0, 0, 0, 244), "Sun Sep  1 00:00:00 2024\n"},
    {at(2024, 10, 1, 0, 0, 0, 2, 274), "Tue Oct  1 00:00:00 2024\n"},
    {at(2024, 11, 1, 0, 0, 0, 5, 305), "Fri Nov  1 00:00:00 2024\n"},
};

TEST(Asctime, FixedLayoutInEveryForm) {
    for (const text_case &c : layouts) {
        SCOPED_TRACE(c.want);
        char buf[32];
        // The filler makes an overrun visible: 24 characters, the line feed and the NUL take 26
        // places, so buf[26] must still be '#'.
        memset(buf, '#', sizeof buf);
        EXPECT_EQ(_asctime_(&c.t, buf), buf);
        // Building both strings with an explicit length of 26 makes the comparison cover the NUL,
        // which a plain C string comparison would not count.
        EXPECT_EQ(std::string(buf, 26), std::string(c.want, 26));  // NUL included
        EXPECT_EQ(buf[26], '#');
        EXPECT_STREQ(asctime_(&c.t), c.want);

        wchar_t w[32];
        wmemset(w, L'#', 32);
        EXPECT_EQ(__wasctime_(&c.t, w), w);
        EXPECT_EQ(std::wstring(w, 26), widen(std::string(c.want, 26)));
        EXPECT_EQ(w[26], L'#');
        EXPECT_EQ(std::wstring(_wasctime_(&c.t)), widen(c.want));
        EXPECT_EQ(std::wstring(_u_asctime_(&c.t, w)), widen(c.want));
        EXPECT_EQ(std::wstring(_uasctime_(&c.t)), widen(c.want));
    }
}

TEST(Asctime, CtimeIsLocalTime) {
    use_tz("UTC0");
    brt::time_t t = 849776823;  // 1996-12-05 09:07:03 UTC
    const char *want = "Thu Dec  5 09:07:03 1996\n";
    EXPECT_STREQ(ctime_(&t), want);
    char buf[26];
    EXPECT_STREQ(_ctime_(&t, buf), want);
    wchar_t w[26];
    EXPECT_EQ(std::wstring(__wctime_(&t, w)), widen(want));
    EXPECT_EQ(std::wstring(_u_ctime_(&t, w)), widen(want));
    EXPECT_EQ(std::wstring(_wctime_(&t)), widen(want));
    EXPECT_EQ(std::wstring(_uctime_(&t)), widen(want));

    // In a TZ value the offset is what must be added to local time to reach UTC, so -9 lies nine
    // hours east and 09:07:03 becomes 18:07:03.
    use_tz("JST-9");
    EXPECT_STREQ(ctime_(&t), "Thu Dec  5 18:07:03 1996\n");
    // ctime works through the thread's localtime record.
    EXPECT_EQ(localtime_(&t)->tm_hour, 18);
    // TZ belongs to the whole process, so it is put back for the tests that follow.
    use_tz("UTC0");
}

// Carries the address of the other thread's text and a copy of its contents.
struct probe {
    char *text;
    std::string seen;
};

DWORD WINAPI probe_thread(void *arg) {
    auto *q = static_cast<probe *>(arg);
    q->text = asctime_(&thursday);
    // Copied while the thread is still running, because the buffer belongs to the thread and must
    // not be read after it ends.
    q->seen = q->text;
    return 0;
}

TEST(Asctime, ThreadBufferIsSharedWithinAThreadOnly) {
    brt::tm other = at(2001, 1, 1, 0, 0, 0, 1, 0);
    char *a = asctime_(&thursday);
    brt::time_t t = 0;
    use_tz("UTC0");
    // ctime_ and the wide form below write into the same per-thread buffer, so each call
    // overwrites the text of the one before.
    EXPECT_EQ(ctime_(&t), a);
    EXPECT_EQ(static_cast<void *>(_wasctime_(&thursday)), static_cast<void *>(a));
    // The pointer from the first call now shows the new date, so a caller that needs the old text
    // has to copy it first.
    EXPECT_EQ(asctime_(&other), a);
    EXPECT_STREQ(a, "Mon Jan  1 00:00:00 2001\n");

    probe p{};
    HANDLE h = CreateThread(nullptr, 0, probe_thread, &p, 0, nullptr);
    ASSERT_NE(h, nullptr);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
    // Compares addresses without following the other thread's pointer.
    EXPECT_NE(p.text, a);
    EXPECT_EQ(p.seen, "Thu Dec  5 09:07:03 1996\n");
    EXPECT_STREQ(a, "Mon Jan  1 00:00:00 2001\n");
}

TEST(Asctime, MissingArgumentsAreRefused) {
    char buf[26];
    // The unary plus turns each lambda into a plain function pointer, giving the braced list the
    // single element type that the loop needs.
    for (auto call : {+[] { return asctime_(nullptr); },
                      +[] { return ctime_(nullptr); },
                      +[] { return jasctime_(nullptr); }}) {
        // Reset for each call, so that one refusal cannot pass on the errno left by another.
        brt_errno() = 0;
        EXPECT_EQ(call(), nullptr);
        EXPECT_EQ(brt_errno(), brt_EINVAL);
    }
    EXPECT_EQ(_asctime_(&thursday, nullptr), nullptr);
    EXPECT_EQ(_ctime_(nullptr, buf), nullptr);
    EXPECT_EQ(_wctime_(nullptr), nullptr);
}

TEST(Asctime, OutOfRangeNamesShowAsQuestionMarks) {
    brt::tm t = thursday;
    // Values just outside the ranges, 7 after Saturday and -1 before January. The copy keeps the
    // shared constant unchanged.
    t.tm_wday = 7;
    t.tm_mon = -1;
    EXPECT_STREQ(asctime_(&t), "??? ???  5 09:07:03 1996\n");
}

// Code page 932: nen, gatsu, nichi, the full-width parentheses.
#define NEN "\x94\x4e"
// Kept as separate literals for good reason: a hex escape takes in every hex digit after it, but
// escapes are converted before neighbouring literals are joined, so the text that follows cannot
// run into the last byte.
#define GATSU "\x8c\x8e"
#define NICHI "\x93\xfa"
#define OPEN "\x81\x69"
#define CLOSE "\x81\x6a"

TEST(JapaneseText, Jasctime) {
    struct day_case {
        brt::tm t;
        const char *want;
    };
    // The seven rows cover tm_wday 0 to 6, each with its own character between the parentheses.
    for (const day_case &c : std::initializer_list<day_case>{
             {thursday, "1996 " NEN " 12 " GATSU "  5 " NICHI " " OPEN "\x96\xd8" CLOSE
                        " 09:07:03\n"},
             {at(2001, 1, 1, 0, 0, 0, 1, 0), "2001 " NEN "  1 " GATSU "  1 " NICHI " " OPEN
                                             GATSU CLOSE " 00:00:00\n"},
             {at(2000, 12, 31, 23, 59, 59, 0, 365), "2000 " NEN " 12 " GATSU " 31 " NICHI " "
                                                    OPEN NICHI CLOSE " 23:59:59\n"},
             {at(2024, 10, 1, 0, 0, 0, 2, 274), "2024 " NEN " 10 " GATSU "  1 " NICHI " " OPEN
                                                "\x89\xce" CLOSE " 00:00:00\n"},
             {at(2024, 7, 3, 0, 0, 0, 3, 184), "2024 " NEN "  7 " GATSU "  3 " NICHI " " OPEN
                                               "\x90\x85" CLOSE " 00:00:00\n"},
             {at(2024, 7, 5, 0, 0, 0, 5, 186), "2024 " NEN "  7 " GATSU "  5 " NICHI " " OPEN
                                               "\x8b\xe0" CLOSE " 00:00:00\n"},
             {at(2024, 7, 6, 0, 0, 0, 6, 187), "2024 " NEN "  7 " GATSU "  6 " NICHI " " OPEN
                                               "\x93\x79" CLOSE " 00:00:00\n"},
         }) {
        char *s = jasctime_(&c.t);
        EXPECT_STREQ(s, c.want);
        // Counted in bytes, with two for each Japanese character: 20 up to the opening
        // parenthesis, 6 for the bracketed weekday and 10 for the time with its blank and line
        // feed.
        EXPECT_EQ(strlen(s), 36u);
    }
}

TEST(JapaneseText, OneSharedBufferAndJctime) {
    use_tz("UTC0");
    brt::time_t t = 849776823;
    char *a = jasctime_(&thursday);
    // A copy is needed because the next call overwrites the shared buffer.
    std::string first = a;
    brt::tm other = at(2001, 1, 1, 0, 0, 0, 1, 0);
    EXPECT_EQ(jasctime_(&other), a);
    EXPECT_EQ(jctime_(&t), a);
    // With TZ at UTC0, jctime_ must rebuild exactly the text that jasctime_ gave for the same
    // moment.
    EXPECT_EQ(std::string(a), first);

    // A year beyond four digits is cut at the buffer's end.
    other.tm_year = 2000000000;
    other.tm_mday = 1000000;
    // Year 2000001900 adds 6 digits and the day 5 more, so the full text would be 47 bytes; what
    // remains is 39 and the NUL.
    EXPECT_EQ(strlen(jasctime_(&other)), 39u);
}

}  // namespace
