// Copying, joining and duplicating multibyte strings: near and far forms.
// _mbscpy, _mbscat and _mbsdup are the byte-string copies; the counted
// forms never split a double-byte character.
#include "nls/mbs_api.h"

using namespace brt::nls::mbs;
namespace mb = brt::nls::mbs;
namespace str = brt::str;

namespace {

// n counts characters, so the multibyte form can write up to 2n bytes and a NUL after the text in
// d. It appends at d's NUL and so keeps a cut lead byte there, unlike nbcat.
template <class A> ptr_t<A> ncat(ptr_t<A> d, ptr_t<A> s, size_t n) {
    return single_byte() ? str::append_max<A>(d, s, n) : mb::append_chars<A>(d, s, n);
}

// n counts bytes. With n = 3 and two double-byte characters in s, the first is copied, the third
// byte becomes NUL and the terminator goes after it: d needs room for n + 1 bytes past its end.
template <class A> ptr_t<A> nbcat(ptr_t<A> d, ptr_t<A> s, size_t n) {
    return single_byte() ? str::append_max<A>(d, s, n) : mb::append_bytes<A>(d, s, n);
}

// n counts characters but the padding counts bytes. With n = 3 and two double-byte characters in
// s, 4 bytes are copied and one NUL is added, 5 bytes in all. When s has n characters or more, no
// NUL is written.
template <class A> ptr_t<A> ncpy(ptr_t<A> d, ptr_t<A> s, size_t n) {
    return single_byte() ? str::copy_padded<A>(d, s, n) : mb::copy_chars<A>(d, s, n);
}

// The multibyte form stays within n bytes of d. "AB" with n = 2 gets no terminator, because the
// count is used up before the NUL is seen; with n = 3 it gets one.
template <class A> ptr_t<A> nbcpy(ptr_t<A> d, ptr_t<A> s, size_t n) {
    return single_byte() ? str::copy_padded<A>(d, s, n) : mb::copy_bytes<A>(d, s, n);
}

}  // namespace

extern "C" {

// A copy of the whole string cannot split a character, so the code page is not tested.
unsigned char *_mbscpy(unsigned char *dst, const unsigned char *src) {
    return bytes(str::copy<near_narrow>(mut(dst), mut(src)));
}
unsigned char *_mbscat(unsigned char *dst, const unsigned char *src) {
    return bytes(str::append<near_narrow>(mut(dst), mut(src)));
}
// The caller owns the copy and releases it with free.
unsigned char *_mbsdup(const unsigned char *s) { return bytes(str::duplicate<near_narrow>(mut(s))); }
unsigned char *_mbsncat(unsigned char *dst, const unsigned char *src, size_t n) {
    return bytes(ncat<near_narrow>(mut(dst), mut(src), n));
}
unsigned char *_mbsnbcat(unsigned char *dst, const unsigned char *src, size_t n) {
    return bytes(nbcat<near_narrow>(mut(dst), mut(src), n));
}
unsigned char *_mbsncpy(unsigned char *dst, const unsigned char *src, size_t n) {
    return bytes(ncpy<near_narrow>(mut(dst), mut(src), n));
}
unsigned char *_mbsnbcpy(unsigned char *dst, const unsigned char *src, size_t n) {
    return bytes(nbcpy<near_narrow>(mut(dst), mut(src), n));
}

_far_ptr _fmbscpy(_far_ptr dst, _far_ptr src) { return far_pointer(str::copy<far_narrow>(cursor(dst), cursor(src))); }
_far_ptr _fmbscat(_far_ptr dst, _far_ptr src) {
    return far_pointer(str::append<far_narrow>(cursor(dst), cursor(src)));
}
// The copy is in the near heap; the far pointer to it has the data selector.
_far_ptr _fmbsdup(_far_ptr s) { return far_pointer(str::duplicate<far_narrow>(cursor(s))); }
_far_ptr _fmbsncat(_far_ptr dst, _far_ptr src, size_t n) {
    return far_pointer(ncat<far_narrow>(cursor(dst), cursor(src), n));
}
_far_ptr _fmbsnbcat(_far_ptr dst, _far_ptr src, size_t n) {
    return far_pointer(nbcat<far_narrow>(cursor(dst), cursor(src), n));
}
_far_ptr _fmbsncpy(_far_ptr dst, _far_ptr src, size_t n) {
    return far_pointer(ncpy<far_narrow>(cursor(dst), cursor(src), n));
}
_far_ptr _fmbsnbcpy(_far_ptr dst, _far_ptr src, size_t n) {
    return far_pointer(nbcpy<far_narrow>(cursor(dst), cursor(src), n));
}

}  // extern "C"
