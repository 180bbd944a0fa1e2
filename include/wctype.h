#ifndef _WCTYPE_H_INCLUDED
#define _WCTYPE_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>

#ifndef WEOF
#define WEOF ((wint_t)0xFFFF)
#endif

/* The class numbers that wctype returns and iswctype takes. */
#define _WCTYPE_ALNUM  1
#define _WCTYPE_ALPHA  2
#define _WCTYPE_CNTRL  3
#define _WCTYPE_DIGIT  4
#define _WCTYPE_GRAPH  5
#define _WCTYPE_LOWER  6
#define _WCTYPE_PRINT  7
#define _WCTYPE_PUNCT  8
#define _WCTYPE_SPACE  9
#define _WCTYPE_UPPER  10
#define _WCTYPE_XDIGIT 11

_BRT_BEGIN
/* Wide tests: false for every character from 0x100 up; below that the
 * result of the byte test of the same name. */
_BRT_API(int, iswalnum, (wint_t c));
_BRT_API(int, iswalpha, (wint_t c));
_BRT_API(int, iswcntrl, (wint_t c));
_BRT_API(int, iswdigit, (wint_t c));
_BRT_API(int, iswgraph, (wint_t c));
_BRT_API(int, iswlower, (wint_t c));
_BRT_API(int, iswprint, (wint_t c));
_BRT_API(int, iswpunct, (wint_t c));
_BRT_API(int, iswspace, (wint_t c));
_BRT_API(int, iswupper, (wint_t c));
_BRT_API(int, iswxdigit, (wint_t c));
_BRT_API(int, iswascii, (wint_t c));
_BRT_API(wint_t, towupper, (wint_t c));
_BRT_API(wint_t, towlower, (wint_t c));

/* The same tests on an int whose bits 16 to 31 are ignored. */
_BRT_API(int, _uisalnum, (int c));
_BRT_API(int, _uisalpha, (int c));
_BRT_API(int, _uiscntrl, (int c));
_BRT_API(int, _uisdigit, (int c));
_BRT_API(int, _uisgraph, (int c));
_BRT_API(int, _uislower, (int c));
_BRT_API(int, _uisprint, (int c));
_BRT_API(int, _uispunct, (int c));
_BRT_API(int, _uisspace, (int c));
_BRT_API(int, _uisupper, (int c));
_BRT_API(int, _uisxdigit, (int c));
_BRT_API(int, _uisascii, (int c));
/* Case mapping of the low 16 bits; the result has bits 16 to 31 clear. */
_BRT_API(int, _utoupper, (int c));
_BRT_API(int, _utolower, (int c));

/* Classes by name: "alnum", "alpha", "cntrl", "digit", "graph", "lower",
 * "print", "punct", "space", "upper", "xdigit"; 0 for any other name. */
_BRT_API(wctype_t, wctype, (const char *name));
_BRT_API(int, iswctype, (wint_t c, wctype_t cls));
_BRT_END

_BRT_BEGIN
/* Space or tab (a function of the SDK's static library). */
_BRT_SDK(int, iswblank, (wint_t));
/* Case mappings by name: "tolower" and "toupper"; 0 for any other name
 * (functions of the SDK's static library). */
typedef int wctrans_t;
_BRT_SDK(wctrans_t, wctrans, (const char *));
_BRT_SDK(wint_t, towctrans, (wint_t, wctrans_t));
_BRT_END

#include <_brt_end.h>
#endif
