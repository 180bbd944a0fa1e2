// Copying, joining and duplicating strings: narrow, wide and far forms.
#include "string/api.h"

using namespace brt::str;

extern "C" {

char *strcpy(char *dst, const char *src) { return copy<near_narrow>(dst, mut(src)); }
// If src has n or more characters, dst gets no terminator: "abc" with n = 3 stores just the
// letters, with n = 5 the letters and two zeros.
char *strncpy(char *dst, const char *src, size_t n) { return copy_padded<near_narrow>(dst, mut(src), n); }
char *strcat(char *dst, const char *src) { return append<near_narrow>(dst, mut(src)); }
// Here n limits the characters taken from src, not the size of dst, which needs room for its old
// text, up to n more and a terminator.
char *strncat(char *dst, const char *src, size_t n) { return append_max<near_narrow>(dst, mut(src), n); }
// A result of n or more means dst was left without a terminator. For "abc", n = 4 copies all four
// bytes, while n = 3 copies only the letters; both return 3.
size_t strxfrm(char *dst, const char *src, size_t n) { return transform<near_narrow>(dst, mut(src), n); }
// The block comes from heap::allocate and belongs to the caller; a failed allocation gives null.
char *_strdup(const char *s) { return duplicate<near_narrow>(mut(s)); }

wchar_t *wcscpy(wchar_t *dst, const wchar_t *src) { return copy<near_wide>(dst, mut(src)); }
// Here n counts wide units, not bytes, for both the copy and the padding.
wchar_t *wcsncpy(wchar_t *dst, const wchar_t *src, size_t n) { return copy_padded<near_wide>(dst, mut(src), n); }
wchar_t *wcscat(wchar_t *dst, const wchar_t *src) { return append<near_wide>(dst, mut(src)); }
wchar_t *wcsncat(wchar_t *dst, const wchar_t *src, size_t n) { return append_max<near_wide>(dst, mut(src), n); }
size_t wcsxfrm(wchar_t *dst, const wchar_t *src, size_t n) { return transform<near_wide>(dst, mut(src), n); }
wchar_t *wcsdup(const wchar_t *s) { return duplicate<near_wide>(mut(s)); }

_far_ptr _fstrcpy(_far_ptr dst, _far_ptr src) { return far_pointer(copy<far_narrow>(cursor(dst), cursor(src))); }
_far_ptr _fstrncpy(_far_ptr dst, _far_ptr src, size_t n) {
    return far_pointer(copy_padded<far_narrow>(cursor(dst), cursor(src), n));
}
_far_ptr _fstrcat(_far_ptr dst, _far_ptr src) { return far_pointer(append<far_narrow>(cursor(dst), cursor(src))); }
_far_ptr _fstrncat(_far_ptr dst, _far_ptr src, size_t n) {
    return far_pointer(append_max<far_narrow>(cursor(dst), cursor(src), n));
}
// The copy is in the near heap; the far pointer to it has the data selector.
_far_ptr _fstrdup(_far_ptr s) { return far_pointer(duplicate<far_narrow>(cursor(s))); }

}  // extern "C"
