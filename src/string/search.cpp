// Lengths and searches: narrow, wide and far forms.
#include "string/api.h"

using namespace brt::str;

extern "C" {

// Runs the length, character and substring searches through one template each, instantiated for
// narrow, wide and far strings. The near forms pass their const strings through mut, since the C
// signatures take const pointers yet return plain ones into the same string.
size_t strlen(const char *s) { return length<near_narrow>(mut(s)); }
char *strchr(const char *s, int c) { return find<near_narrow>(mut(s), byte_arg(c)); }
char *strrchr(const char *s, int c) { return find_last<near_narrow>(mut(s), byte_arg(c)); }
char *strstr(const char *s, const char *sub) { return search<near_narrow>(mut(s), mut(sub)); }

size_t wcslen(const wchar_t *s) { return length<near_wide>(mut(s)); }
wchar_t *wcschr(const wchar_t *s, wchar_t c) { return find<near_wide>(mut(s), value_of(c)); }
// Same search as wcschr, but c arrives as an int and so goes through unit_arg; _ustrrchr pairs
// with wcsrchr in the same way.
wchar_t *_ustrchr(const wchar_t *s, int c) { return find<near_wide>(mut(s), unit_arg(c)); }
wchar_t *wcsrchr(const wchar_t *s, wchar_t c) { return find_last<near_wide>(mut(s), value_of(c)); }
wchar_t *_ustrrchr(const wchar_t *s, int c) { return find_last<near_wide>(mut(s), unit_arg(c)); }
wchar_t *wcsstr(const wchar_t *s, const wchar_t *sub) { return search<near_wide>(mut(s), mut(sub)); }

// The result is a count, so unlike the other far forms it needs no far_pointer.
size_t _fstrlen(_far_ptr s) { return length<far_narrow>(cursor(s)); }
_far_ptr _fstrchr(_far_ptr s, int c) { return far_pointer(find<far_narrow>(cursor(s), byte_arg(c))); }
_far_ptr _fstrrchr(_far_ptr s, int c) { return far_pointer(find_last<far_narrow>(cursor(s), byte_arg(c))); }
_far_ptr _fstrstr(_far_ptr s, _far_ptr sub) { return far_pointer(search<far_narrow>(cursor(s), cursor(sub))); }

}  // extern "C"
