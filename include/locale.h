/* Locales. Only the "C" locale exists: setlocale accepts "C" and the
 * empty name (which selects "C") and returns "C", or a null pointer for
 * any other name or an unknown category. */
#ifndef _LOCALE_H_INCLUDED
#define _LOCALE_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>

#define LC_CTYPE    0
#define LC_NUMERIC  1
#define LC_TIME     2
#define LC_COLLATE  3
#define LC_MONETARY 4
#define LC_MESSAGES 5
#define LC_ALL      6

/* Numeric and monetary conventions. A char field of CHAR_MAX means the
 * value is not available. */
struct lconv {
    char *decimal_point;
    char *thousands_sep;
    char *grouping;
    char *int_curr_symbol;
    char *currency_symbol;
    char *mon_decimal_point;
    char *mon_thousands_sep;
    char *mon_grouping;
    char *positive_sign;
    char *negative_sign;
    char int_frac_digits;
    char frac_digits;
    char p_cs_precedes;
    char p_sep_by_space;
    char n_cs_precedes;
    char n_sep_by_space;
    char p_sign_posn;
    char n_sign_posn;
};

_BRT_BEGIN
_BRT_API(char *, setlocale, (int category, const char *locale));
_BRT_API(wchar_t *, _wsetlocale, (int category, const wchar_t *locale));
_BRT_API(struct lconv *, localeconv, (void));
_BRT_END

#include <_brt_end.h>
#endif
