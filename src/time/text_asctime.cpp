// asctime and ctime, narrow and wide, with their caller-buffer forms: the
// fixed 26-unit layout "Thu Dec  5 09:07:03 1996\n" and a terminator.
#include <errno.h>
#include <time.h>
#include "core/errors.h"
#include "core/thread_data.h"
#include "time/convert.h"

namespace {

// The three-letter month and day names, column by column: month m is
// bytes m, 12 + m, 24 + m; day d is bytes 36 + d, 43 + d, 50 + d.
constexpr char packed[] = "JFMAMJJASONDaeapauuuecoenbrrynlgptvcSMTWTFSuouehranneduit";
static_assert(sizeof packed == 58);

template <class Out>
void put_name(Out *&p, int v, int count, int base) {
    bool ok = static_cast<unsigned>(v) < static_cast<unsigned>(count);
    for (int i = 0; i < 3; ++i)
        *p++ = static_cast<Out>(ok ? packed[base + i * count + v] : '?');
}

// Two digits of v (taken as 0-99).
template <class Out>
void put_two(Out *&p, int v) {
    unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    *p++ = static_cast<Out>('0' + u / 10 % 10);
    *p++ = static_cast<Out>('0' + u % 10);
}

template <class Out>
Out *format(const struct tm *t, Out *buf) {
    if (!t || !buf) {
        brt::set_errno(EINVAL);
        return nullptr;
    }
    Out *p = buf;
    put_name(p, t->tm_wday, 7, 36);
    *p++ = ' ';
    put_name(p, t->tm_mon, 12, 0);
    *p++ = ' ';
    put_two(p, t->tm_mday);
    if (buf[8] == '0') buf[8] = ' ';
    *p++ = ' ';
    put_two(p, t->tm_hour);
    *p++ = ':';
    put_two(p, t->tm_min);
    *p++ = ':';
    put_two(p, t->tm_sec);
    *p++ = ' ';
    int year = t->tm_year;
    put_two(p, year / 100 + 19);
    put_two(p, year % 100);
    *p++ = '\n';
    *p = 0;
    return buf;
}

template <class Out>
Out *from_time(const time_t *tp, Out *buf) {
    if (!tp) {
        brt::set_errno(EINVAL);
        return nullptr;
    }
    struct tm local;
    brt::time::local_time(static_cast<unsigned long>(*tp), &local);
    return format(&local, buf);
}

// The thread's 52-byte text field holds 26 bytes or 26 wide characters.
char *thread_text() { return brt::current_thread()->time_text; }
wchar_t *thread_wide_text() { return reinterpret_cast<wchar_t *>(brt::current_thread()->time_text); }

// localtime into the thread's record, as ctime is defined to do.
const struct tm *thread_local_time(const time_t *tp) {
    if (!tp) return nullptr;
    struct tm *rec = &brt::current_thread()->time_record;
    brt::time::local_time(static_cast<unsigned long>(*tp), rec);
    return rec;
}

// ctime and _wctime: the local time into the thread's record, then its
// text into the thread's text field.
template <class Out>
Out *thread_ctime(const time_t *tp, Out *text) {
    const struct tm *t = thread_local_time(tp);
    if (!t) {
        brt::set_errno(EINVAL);
        return nullptr;
    }
    return format(t, text);
}

}  // namespace

extern "C" char *_asctime(const struct tm *t, char *buf) { return format(t, buf); }
extern "C" char *asctime(const struct tm *t) { return format(t, thread_text()); }
extern "C" char *_ctime(const time_t *tp, char *buf) { return from_time(tp, buf); }
extern "C" char *ctime(const time_t *tp) { return thread_ctime(tp, thread_text()); }

extern "C" wchar_t *__wasctime(const struct tm *t, wchar_t *buf) { return format(t, buf); }
extern "C" wchar_t *_wasctime(const struct tm *t) { return format(t, thread_wide_text()); }
extern "C" wchar_t *__wctime(const time_t *tp, wchar_t *buf) { return from_time(tp, buf); }
extern "C" wchar_t *_wctime(const time_t *tp) { return thread_ctime(tp, thread_wide_text()); }
