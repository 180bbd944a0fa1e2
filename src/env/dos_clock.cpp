// The system's local date and time, read and set the DOS way. Setting the
// clock enables the process's privilege to change it for the call only.
#include <dos.h>
#include "core/errors.h"

// Moves fields between the system's local time and packed DOS date and time records. The getters
// copy from one GetLocalTime snapshot. The setters pass a lambda to set_local_time, which reads
// the full current time, lets the lambda overwrite its half and writes everything back, so setting
// the date keeps the time of day and setting the time keeps the date.
static_assert(sizeof(struct dosdate_t) == 5 && sizeof(struct dostime_t) == 4);
static_assert(__builtin_offsetof(struct dosdate_t, year) == 2);

namespace brt::env {
namespace {

// AdjustTokenPrivileges also returns nonzero when the token lacks the privilege, so true does not
// prove a grant; set_local_time ignores the result, and a missing privilege shows as SetLocalTime
// failing.
bool clock_privilege(HANDLE token, bool on) {
    TOKEN_PRIVILEGES p;
    p.PrivilegeCount = 1;
    LookupPrivilegeValueA(nullptr, "SeSystemtimePrivilege", &p.Privileges[0].Luid);
    p.Privileges[0].Attributes = on ? SE_PRIVILEGE_ENABLED : 0;
    return AdjustTokenPrivileges(token, 0, &p, 0, nullptr, nullptr);
}

// Reads the local time, lets change() replace some fields, and sets it.
template <class Change>
unsigned set_local_time(Change change) {
    HANDLE token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return static_cast<unsigned>(fail_nt());
    clock_privilege(token, true);
    SYSTEMTIME now;
    GetLocalTime(&now);
    change(now);
    BOOL ok = SetLocalTime(&now);
    // Saved at once, because dropping the privilege and closing the token can overwrite the
    // thread's last error.
    DWORD code = GetLastError();
    clock_privilege(token, false);
    CloseHandle(token);
    return ok ? 0 : static_cast<unsigned>(fail_dos(code));
}

}  // namespace
}  // namespace brt::env

using namespace brt;

extern "C" {

void _dos_getdate(struct dosdate_t *d) {
    if (!d) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    d->day = static_cast<unsigned char>(now.wDay);
    d->month = static_cast<unsigned char>(now.wMonth);
    d->year = now.wYear;
    d->dayofweek = static_cast<unsigned char>(now.wDayOfWeek);
}

void _dos_gettime(struct dostime_t *t) {
    if (!t) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    t->hour = static_cast<unsigned char>(now.wHour);
    t->minute = static_cast<unsigned char>(now.wMinute);
    t->second = static_cast<unsigned char>(now.wSecond);
    // Whole hundredths: 987 ms becomes 98, which _dos_settime turns back into 980 ms.
    t->hsecond = static_cast<unsigned char>(now.wMilliseconds / 10);
}

unsigned _dos_setdate(struct dosdate_t *d) {
    if (!d) return static_cast<unsigned>(fail(EINVAL));
    return env::set_local_time([d](SYSTEMTIME &now) {
        now.wDay = d->day;
        now.wMonth = d->month;
        now.wYear = d->year;
        // SetLocalTime ignores the weekday and works it out from the date.
        now.wDayOfWeek = d->dayofweek;
    });
}

unsigned _dos_settime(struct dostime_t *t) {
    if (!t) return static_cast<unsigned>(fail(EINVAL));
    return env::set_local_time([t](SYSTEMTIME &now) {
        now.wHour = t->hour;
        now.wMinute = t->minute;
        now.wSecond = t->second;
        now.wMilliseconds = static_cast<WORD>(t->hsecond * 10);
    });
}
}
