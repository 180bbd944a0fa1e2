#ifndef _WCHAR_H_INCLUDED
#define _WCHAR_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>
#include <string.h>
#include <stdio.h>

#ifndef WEOF
#define WEOF ((wint_t)0xFFFF)
#endif

#ifndef EOF
#define EOF (-1)
#endif

#ifndef _MBSTATE_T_DEFINED
#define _MBSTATE_T_DEFINED
/* The conversion state of the restartable conversions. Multibyte text has
 * no shift states here, so a state is accepted and never read. */
typedef int mbstate_t;
#endif

_BRT_BEGIN
/* The single-byte character of wc, or EOF when it has none. */
_BRT_API(int, wctob, (wint_t wc));
/* Restartable conversions. mbrtowc returns the byte count of the
 * character at s, 0 at the NUL, (size_t)-2 when n bytes hold only part
 * of it, or (size_t)-1 with errno EILSEQ; wcrtomb the count of bytes
 * stored, or (size_t)-1 with EILSEQ. The string forms step *src on, to
 * null when the NUL was reached; they store the terminator when there is
 * room for it and do not count it. */
_BRT_API(size_t, mbrtowc, (wchar_t *pwc, const char *s, size_t n, mbstate_t *ps));
_BRT_API(size_t, mbrlen, (const char *s, size_t n, mbstate_t *ps));
_BRT_API(size_t, wcrtomb, (char *s, wchar_t wc, mbstate_t *ps));
_BRT_API(size_t, mbsrtowcs, (wchar_t *dst, const char **src, size_t n, mbstate_t *ps));
_BRT_API(size_t, wcsrtombs, (char *dst, const wchar_t **src, size_t n, mbstate_t *ps));
/* 1 for a null state pointer, else 0. */
_BRT_API(int, sisinit, (const mbstate_t *ps));
/* Far forms: every pointer is far, the string forms' src points to a far
 * pointer. */
_BRT_API(size_t, _fmbrtowc, (_far_ptr pwc, _far_ptr s, size_t n, _far_ptr ps));
_BRT_API(size_t, _fmbrlen, (_far_ptr s, size_t n, _far_ptr ps));
_BRT_API(size_t, _fwcrtomb, (_far_ptr s, wchar_t wc, _far_ptr ps));
_BRT_API(size_t, _fmbsrtowcs, (_far_ptr dst, _far_ptr src, size_t n, _far_ptr ps));
_BRT_API(size_t, _fwcsrtombs, (_far_ptr dst, _far_ptr src, size_t n, _far_ptr ps));

/* Wide integer text conversion (also declared in <stdlib.h>). */
_BRT_API(long, wcstol, (const wchar_t *s, wchar_t **end, int base));
_BRT_API(unsigned long, wcstoul, (const wchar_t *s, wchar_t **end, int base));
_BRT_API(long long, wcstoll, (const wchar_t *s, wchar_t **end, int base));
_BRT_API(long long, _wcstoi64, (const wchar_t *s, wchar_t **end, int base));
_BRT_API(unsigned long long, wcstoull, (const wchar_t *s, wchar_t **end, int base));
_BRT_API(unsigned long long, _wcstoui64, (const wchar_t *s, wchar_t **end, int base));

/* Wide text to floating point: strtod and its siblings (<stdlib.h>) over
 * wide characters, from the SDK's static library. */
double __cdecl wcstod(const wchar_t *s, wchar_t **end);
float __cdecl wcstof(const wchar_t *s, wchar_t **end);
long double __cdecl wcstold(const wchar_t *s, wchar_t **end);

/* Wide formatted input (the _u names are the same functions). */
struct __iobuf;
_BRT_API(int, wscanf, (const wchar_t *fmt, ...));
_BRT_API(int, _uscanf, (const wchar_t *fmt, ...));
_BRT_API(int, vwscanf, (const wchar_t *fmt, __builtin_va_list args));
_BRT_API(int, _uvscanf, (const wchar_t *fmt, __builtin_va_list args));
_BRT_API(int, fwscanf, (struct __iobuf *fp, const wchar_t *fmt, ...));
_BRT_API(int, _ufscanf, (struct __iobuf *fp, const wchar_t *fmt, ...));
_BRT_API(int, vfwscanf, (struct __iobuf *fp, const wchar_t *fmt, __builtin_va_list args));
_BRT_API(int, _uvfscanf, (struct __iobuf *fp, const wchar_t *fmt, __builtin_va_list args));
_BRT_API(int, swscanf, (const wchar_t *s, const wchar_t *fmt, ...));
_BRT_API(int, _usscanf, (const wchar_t *s, const wchar_t *fmt, ...));
_BRT_API(int, vswscanf, (const wchar_t *s, const wchar_t *fmt, __builtin_va_list args));
_BRT_API(int, _uvsscanf, (const wchar_t *s, const wchar_t *fmt, __builtin_va_list args));
_BRT_END

/* Wide formatted output. swprintf stores at most n - 1 units and a 0 unit
 * and returns the number stored (n = 0: nothing, 0); _usprintf and
 * _stprintf are swprintf without a limit. The _b forms are bounded as
 * _bprintf in <stdio.h>. The stream forms write through fputwc and give
 * 0, writing nothing, on a byte-oriented stream. */
_BRT_BEGIN
struct __iobuf;
_BRT_API(int, swprintf, (wchar_t *buf, size_t n, const wchar_t *fmt, ...));
_BRT_API(int, vswprintf, (wchar_t *buf, size_t n, const wchar_t *fmt, __builtin_va_list args));
_BRT_API(int, _usprintf, (wchar_t *buf, const wchar_t *fmt, ...));
_BRT_API(int, _stprintf, (wchar_t *buf, const wchar_t *fmt, ...));
_BRT_API(int, _uvsprintf, (wchar_t *buf, const wchar_t *fmt, __builtin_va_list args));
_BRT_API(int, _bwprintf, (wchar_t *buf, size_t size, const wchar_t *fmt, ...));
_BRT_API(int, _vbwprintf, (wchar_t *buf, size_t size, const wchar_t *fmt, __builtin_va_list args));
_BRT_API(int, wprintf, (const wchar_t *fmt, ...));
_BRT_API(int, _uprintf, (const wchar_t *fmt, ...));
_BRT_API(int, vwprintf, (const wchar_t *fmt, __builtin_va_list args));
_BRT_API(int, _uvprintf, (const wchar_t *fmt, __builtin_va_list args));
_BRT_API(int, fwprintf, (struct __iobuf *fp, const wchar_t *fmt, ...));
_BRT_API(int, _ufprintf, (struct __iobuf *fp, const wchar_t *fmt, ...));
_BRT_API(int, vfwprintf, (struct __iobuf *fp, const wchar_t *fmt, __builtin_va_list args));
_BRT_API(int, _uvfprintf, (struct __iobuf *fp, const wchar_t *fmt, __builtin_va_list args));
_BRT_API(int, __fwprtf, (struct __iobuf *fp, const wchar_t *fmt, __builtin_va_list args));
_BRT_END

/* Date and time text with a wide format and wide output (strftime in
 * <time.h>). */
_BRT_BEGIN
struct tm;
_BRT_API(size_t, wcsftime, (wchar_t *buf, size_t max, const wchar_t *fmt, const struct tm *tm));
_BRT_API(size_t, _ustrftime, (wchar_t *buf, size_t max, const wchar_t *fmt, const struct tm *tm));
_BRT_END

/* The C99 wide-character additions of the SDK's static library. wmemcpy
 * and its siblings count wide characters. btowc widens a single-byte
 * character (WEOF for EOF or a lead byte); there are no shift states, so
 * mbsinit is always true; fwide reports and claims orientation as the
 * wide stream functions do (0: none yet). */
_BRT_BEGIN
struct __iobuf;
_BRT_ALIAS(wchar_t *, wmemcpy, _wmemcpy, (wchar_t *__restrict, const wchar_t *__restrict, size_t));
_BRT_ALIAS(wchar_t *, wmemmove, _wmemmove, (wchar_t *, const wchar_t *, size_t));
_BRT_ALIAS(int, wmemcmp, _wmemcmp, (const wchar_t *, const wchar_t *, size_t));
_BRT_ALIAS(wchar_t *, wmemchr, _wmemchr, (const wchar_t *, wchar_t, size_t));
_BRT_SDK(wchar_t *, wmemset, (wchar_t *, wchar_t, size_t));
_BRT_SDK(wint_t, btowc, (int));
_BRT_SDK(int, mbsinit, (const mbstate_t *));
_BRT_API(int, fwide, (struct __iobuf *, int));
_BRT_END

#include <_brt_end.h>
#endif
