#ifndef _WCHAR_H_INCLUDED
#define _WCHAR_H_INCLUDED
#include <_brt.h>

#ifndef WEOF
#define WEOF ((wint_t)0xFFFF)
#endif

_BRT_BEGIN
/* Wide integer text conversion (also declared in <stdlib.h>). */
_BRT_API(long, wcstol, (const wchar_t *s, wchar_t **end, int base));
_BRT_API(unsigned long, wcstoul, (const wchar_t *s, wchar_t **end, int base));
_BRT_END

#endif
