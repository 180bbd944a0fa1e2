// The multibyte and wide conversions of the C library and their far forms.
#include <stdlib.h>
#include <wchar.h>
#include "nls/convert.h"

using namespace brt::nls;
using brt::str::cursor;
using brt::str::far_narrow;
using brt::str::near_narrow;

namespace {
// Any argument pointer as the byte pointer the conversions work on.
template <class T> char *raw(const T *p) { return static_cast<char *>(const_cast<void *>(static_cast<const void *>(p))); }
}  // namespace

extern "C" {

// With a null destination the character is decoded and measured but not stored. A null s gives 0,
// as there are no shift states to report.
int mblen(const char *s, size_t n) { return to_wide<near_narrow>(nullptr, raw(s), n); }
int _fmblen(_far_ptr s, size_t n) { return to_wide<far_narrow>(far_narrow::null(), cursor(s), n); }

int mbtowc(wchar_t *pwc, const char *s, size_t n) { return to_wide<near_narrow>(raw(pwc), raw(s), n); }
int _fmbtowc(_far_ptr pwc, _far_ptr s, size_t n) { return to_wide<far_narrow>(cursor(pwc), cursor(s), n); }

// Needs room for two bytes at s; when the character does not convert, nothing is written and the
// result is -1.
int wctomb(char *s, wchar_t wc) { return to_multibyte<near_narrow>(s, wc); }
int _fwctomb(_far_ptr s, wchar_t wc) { return to_multibyte<far_narrow>(cursor(s), wc); }

// WEOF is no character at all.
int wctob(wint_t wc) {
    // Room for a two-byte character, which encode may produce; its count of 2 then fails the test
    // and gives EOF.
    char text[2];
    if (wc == WEOF || encode(static_cast<wchar_t>(wc), text) != 1) return EOF;
    // Through unsigned char, byte 0xE9 returns 233 instead of a negative value that could be
    // confused with EOF.
    return static_cast<unsigned char>(text[0]);
}

// Here n counts wide characters, not bytes. Converting "a" with n = 1 stores the one unit, returns
// 1 and leaves no terminating NUL.
size_t mbstowcs(wchar_t *dst, const char *src, size_t n) {
    return to_wide_string<near_narrow>(raw(dst), raw(src), n);
}
size_t _fmbstowcs(_far_ptr dst, _far_ptr src, size_t n) {
    return to_wide_string<far_narrow>(cursor(dst), cursor(src), n);
}

// Here n counts bytes. With one byte left, a two-byte character is not split: the conversion ends
// before it and returns the count so far.
size_t wcstombs(char *dst, const wchar_t *src, size_t n) {
    return to_multibyte_string<near_narrow>(dst, raw(src), n);
}
size_t _fwcstombs(_far_ptr dst, _far_ptr src, size_t n) {
    return to_multibyte_string<far_narrow>(cursor(dst), cursor(src), n);
}

// The state argument is ignored, so a lead byte cut off by n gives -2 and is not remembered: the
// caller must pass it again together with its trail byte.
size_t mbrtowc(wchar_t *pwc, const char *s, size_t n, mbstate_t *) {
    return to_wide_restartable<near_narrow>(raw(pwc), raw(s), n);
}
size_t _fmbrtowc(_far_ptr pwc, _far_ptr s, size_t n, _far_ptr) {
    return to_wide_restartable<far_narrow>(cursor(pwc), cursor(s), n);
}

size_t mbrlen(const char *s, size_t n, mbstate_t *) { return to_wide_restartable<near_narrow>(nullptr, raw(s), n); }
size_t _fmbrlen(_far_ptr s, size_t n, _far_ptr) {
    return to_wide_restartable<far_narrow>(far_narrow::null(), cursor(s), n);
}

size_t wcrtomb(char *s, wchar_t wc, mbstate_t *) { return to_multibyte_restartable<near_narrow>(s, wc); }
size_t _fwcrtomb(_far_ptr s, wchar_t wc, _far_ptr) { return to_multibyte_restartable<far_narrow>(cursor(s), wc); }

// src goes on as the address of the source pointer, which is read from there and written back at
// the end. An invalid character returns before that write, leaving *src unchanged.
size_t mbsrtowcs(wchar_t *dst, const char **src, size_t n, mbstate_t *) {
    return to_wide_string_restartable<near_narrow>(raw(dst), raw(src), n);
}
size_t _fmbsrtowcs(_far_ptr dst, _far_ptr src, size_t n, _far_ptr) {
    return to_wide_string_restartable<far_narrow>(cursor(dst), cursor(src), n);
}

size_t wcsrtombs(char *dst, const wchar_t **src, size_t n, mbstate_t *) {
    return to_multibyte_string_restartable<near_narrow>(dst, raw(src), n);
}
// Both the characters and the source pointer itself are reached through far pointers.
size_t _fwcsrtombs(_far_ptr dst, _far_ptr src, size_t n, _far_ptr) {
    return to_multibyte_string_restartable<far_narrow>(cursor(dst), cursor(src), n);
}

int sisinit(const mbstate_t *ps) { return ps == nullptr; }

}  // extern "C"
