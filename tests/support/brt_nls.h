// Code pages and multibyte characters of brimrt.dll, through their
// exported names.
#pragma once
#include <stddef.h>
#include <wchar.h>
#include "brt_string.h"

extern "C" {
__declspec(dllimport) extern unsigned char brt_MBCSIsTable[257] __asm__("___MBCSIsTable");
__declspec(dllimport) extern int brt_IsDBCS __asm__("___IsDBCS");
__declspec(dllimport) extern const unsigned char brt_932IsTable[257] __asm__("___932IsTable");

int _setmbcp_(int codepage);
int _getmbcp_(void);
int _ismbblead_(int c);
int _ismbbtrail_(int c);
}

// Restores single-byte mode when a test that switched code pages ends.
struct code_page_scope {
    explicit code_page_scope(int cp) { ok = _setmbcp_(cp) == 0; }
    ~code_page_scope() { _setmbcp_(0); }
    bool ok;
};

// One multibyte character, byte types, classes and case.
extern "C" {
int _mbbtype_(unsigned char c, int previous_type);
int _mbsbtype_(const unsigned char *s, size_t n);
int _mbterm_(const unsigned char *s);
size_t _mbclen_(const unsigned char *s);
void _mbccpy_(unsigned char *dst, const unsigned char *src);
int _mbccmp_(const unsigned char *a, const unsigned char *b);
int _mbcicmp_(const unsigned char *a, const unsigned char *b);
unsigned _mbptov_(const unsigned char *s);
unsigned char *_mbvtop_(unsigned c, unsigned char *s);
unsigned char *_mbgetcode_(unsigned char *s, unsigned *code);
unsigned char *_mbputchar_(unsigned char *s, unsigned c);

int _ismbcalnum_(unsigned);
int _ismbcalpha_(unsigned);
int _ismbccntrl_(unsigned);
int _ismbcdigit_(unsigned);
int _ismbcgraph_(unsigned);
int _ismbclower_(unsigned);
int _ismbcprint_(unsigned);
int _ismbcpunct_(unsigned);
int _ismbcspace_(unsigned);
int _ismbcupper_(unsigned);
int _ismbcxdigit_(unsigned);
int _ismbdalnum_(unsigned);
int _ismbdalpha_(unsigned);
int _ismbdcntrl_(unsigned);
int _ismbddigit_(unsigned);
int _ismbdgraph_(unsigned);
int _ismbdlower_(unsigned);
int _ismbdprint_(unsigned);
int _ismbdpunct_(unsigned);
int _ismbdspace_(unsigned);
int _ismbdupper_(unsigned);
int _ismbdxdigit_(unsigned);
int _ismbcsymbol_(unsigned);
int _ismbclegal_(unsigned);
unsigned _mbctoupper_(unsigned);
unsigned _mbctolower_(unsigned);

// Conversions (wide characters are 16-bit; the state is an int).
int mblen_(const char *s, size_t n);
int mbtowc_(wchar_t *pwc, const char *s, size_t n);
int wctomb_(char *s, wchar_t wc);
int wctob_(wint_t wc);
size_t mbstowcs_(wchar_t *dst, const char *src, size_t n);
size_t wcstombs_(char *dst, const wchar_t *src, size_t n);
size_t mbrtowc_(wchar_t *pwc, const char *s, size_t n, int *ps);
size_t mbrlen_(const char *s, size_t n, int *ps);
size_t wcrtomb_(char *s, wchar_t wc, int *ps);
size_t mbsrtowcs_(wchar_t *dst, const char **src, size_t n, int *ps);
size_t wcsrtombs_(char *dst, const wchar_t **src, size_t n, int *ps);
int sisinit_(const int *ps);

// Locales.
char *setlocale_(int category, const char *locale);
wchar_t *_wsetlocale_(int category, const wchar_t *locale);
struct brt_lconv {
    char *decimal_point, *thousands_sep, *grouping, *int_curr_symbol, *currency_symbol, *mon_decimal_point,
        *mon_thousands_sep, *mon_grouping, *positive_sign, *negative_sign;
    char int_frac_digits, frac_digits, p_cs_precedes, p_sep_by_space, n_cs_precedes, n_sep_by_space,
        p_sign_posn, n_sign_posn;
};
brt_lconv *localeconv_(void);
}

// Far forms.
extern "C" {
int _fmbsbtype_(brt_far s, size_t n);
int _fmbterm_(brt_far s);
size_t _fmbclen_(brt_far s);
void _fmbccpy_(brt_far dst, brt_far src);
int _fmbccmp_(brt_far a, brt_far b);
int _fmbcicmp_(brt_far a, brt_far b);
unsigned _fmbptov_(brt_far s);
brt_far _fmbvtop_(unsigned c, brt_far s);
brt_far _fmbgetcode_(brt_far s, brt_far code);
brt_far _fmbputchar_(brt_far s, unsigned c);
int _fmblen_(brt_far s, size_t n);
int _fmbtowc_(brt_far pwc, brt_far s, size_t n);
int _fwctomb_(brt_far s, wchar_t wc);
size_t _fmbstowcs_(brt_far dst, brt_far src, size_t n);
size_t _fwcstombs_(brt_far dst, brt_far src, size_t n);
size_t _fmbrtowc_(brt_far pwc, brt_far s, size_t n, brt_far ps);
size_t _fmbrlen_(brt_far s, size_t n, brt_far ps);
size_t _fwcrtomb_(brt_far s, wchar_t wc, brt_far ps);
size_t _fmbsrtowcs_(brt_far dst, brt_far src, size_t n, brt_far ps);
size_t _fwcsrtombs_(brt_far dst, brt_far src, size_t n, brt_far ps);
}
