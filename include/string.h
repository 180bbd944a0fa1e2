#ifndef _STRING_H_INCLUDED
#define _STRING_H_INCLUDED
#include <_brt.h>

_BRT_BEGIN
/* Error texts */
_BRT_API(char *, strerror, (int errnum));
_BRT_API(wchar_t *, wcserror, (int errnum));

/* Strings and memory */
_BRT_API(size_t, strlen, (const char *s));
_BRT_API(char *, strcpy, (char *dst, const char *src));
_BRT_API(int, strcmp, (const char *a, const char *b));
_BRT_API(void *, memcpy, (void *dst, const void *src, size_t n));
_BRT_API(void *, memmove, (void *dst, const void *src, size_t n));
_BRT_API(void *, memset, (void *dst, int c, size_t n));
_BRT_API(int, memcmp, (const void *a, const void *b, size_t n));

_BRT_END
#endif
