// Changing strings in place: case, order and filling; narrow, wide and
// far forms. Only the ASCII letters change case.
#include "string/api.h"

using namespace brt::str;

extern "C" {

// Hands each string to a shared template and returns that template's result, with the policy
// choosing char, wchar_t or far access. Fill values are converted before the call, by byte_arg for
// an int going into bytes, value_of for a wchar_t and unit_arg for an int going into wide units.
char *_strlwr(char *s) { return lower_case<near_narrow>(s); }
char *_strupr(char *s) { return upper_case<near_narrow>(s); }
char *_strrev(char *s) { return reverse<near_narrow>(s); }
char *strset(char *s, int c) { return set_all<near_narrow>(s, byte_arg(c)); }
char *strnset(char *s, int c, size_t n) { return set_max<near_narrow>(s, byte_arg(c), n); }

wchar_t *wcslwr(wchar_t *s) { return lower_case<near_wide>(s); }
wchar_t *wcsupr(wchar_t *s) { return upper_case<near_wide>(s); }
wchar_t *wcsrev(wchar_t *s) { return reverse<near_wide>(s); }
wchar_t *wcsset(wchar_t *s, wchar_t c) { return set_all<near_wide>(s, value_of(c)); }
// Differs from wcsset only in taking an int, hence unit_arg in place of value_of; both run the
// same near_wide fill.
wchar_t *_ustrset(wchar_t *s, int c) { return set_all<near_wide>(s, unit_arg(c)); }
wchar_t *wcsnset(wchar_t *s, wchar_t c, size_t n) { return set_max<near_wide>(s, value_of(c), n); }

_far_ptr _fstrlwr(_far_ptr s) { return far_pointer(lower_case<far_narrow>(cursor(s))); }
_far_ptr _fstrupr(_far_ptr s) { return far_pointer(upper_case<far_narrow>(cursor(s))); }
_far_ptr _fstrrev(_far_ptr s) { return far_pointer(reverse<far_narrow>(cursor(s))); }
_far_ptr _fstrset(_far_ptr s, int c) { return far_pointer(set_all<far_narrow>(cursor(s), byte_arg(c))); }
// The far pointer is turned into a cursor for the walk and the result back into a _far_ptr; n
// reaches set_max unchanged.
_far_ptr _fstrnset(_far_ptr s, int c, size_t n) {
    return far_pointer(set_max<far_narrow>(cursor(s), byte_arg(c), n));
}

}  // extern "C"
