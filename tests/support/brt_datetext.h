// The date and time text functions of brimrt.dll, through their exported
// names (brt_time_t comes from brt_time.h).
#pragma once
#include <cstddef>
#include "brt_time.h"

extern "C" {
size_t strftime_(char *, size_t, const char *, const struct tm *);
size_t wcsftime_(wchar_t *, size_t, const wchar_t *, const struct tm *);
size_t _ustrftime_(wchar_t *, size_t, const wchar_t *, const struct tm *);
// The output is wide but the format stays a narrow string, unlike _ustrftime_ above, whose format
// is wide too.
size_t _wstrftime_ms_(wchar_t *, size_t, const char *, const struct tm *);
size_t _ustrftime_ms_(wchar_t *, size_t, const char *, const struct tm *);
// Standard asctime text is 26 characters with its newline and terminator, and no size is passed:
// the caller's buffer needs 26 bytes, or 26 wchar_t in the two-argument wide forms.
char *_asctime_(const struct tm *, char *);
char *asctime_(const struct tm *);
char *_ctime_(const brt_time_t *, char *);
char *ctime_(const brt_time_t *);
wchar_t *__wasctime_(const struct tm *, wchar_t *);
wchar_t *_u_asctime_(const struct tm *, wchar_t *);
wchar_t *_wasctime_(const struct tm *);
wchar_t *_uasctime_(const struct tm *);
// Two leading underscores mark the form that takes a buffer; _wctime_ takes the time alone.
wchar_t *__wctime_(const brt_time_t *, wchar_t *);
wchar_t *_u_ctime_(const brt_time_t *, wchar_t *);
wchar_t *_wctime_(const brt_time_t *);
wchar_t *_uctime_(const brt_time_t *);
char *_strdate_(char *);
char *_strtime_(char *);
wchar_t *_wstrdate_(wchar_t *);
wchar_t *_ustrdate_(wchar_t *);
wchar_t *_wstrtime_(wchar_t *);
wchar_t *_ustrtime_(wchar_t *);
char *jasctime_(const struct tm *);
char *jctime_(const brt_time_t *);
}
