// Stepping through multibyte strings and counting their characters: near
// and far forms.
#include "nls/mbs_api.h"

using namespace brt::nls::mbs;
namespace mb = brt::nls::mbs;

namespace {

// The single-byte step is bounded by the string's length: with "abc" and n = 5 it moves 3 bytes
// and stops on the terminator. A null p goes to mb::advance even in a single-byte code page,
// because adding to it here would give a pointer that is no longer null.
template <class A> ptr_t<A> ninc(ptr_t<A> p, size_t n) {
    if (single_byte() && !A::is_null(p)) return p + brt::str::length_max<A>(p, n);
    return mb::advance<A>(p, n);
}

// Unlike ninc, the single-byte step adds n without looking for the terminator, so the caller must
// keep n within the string.
template <class A> ptr_t<A> ninc_by_leads(ptr_t<A> p, size_t n) {
    if (single_byte() && !A::is_null(p)) return p + n;
    return mb::advance_by_leads<A>(p, n);
}

// With one byte per character the byte length already is the character count, so only the
// multibyte branch has to walk characters.
template <class A> size_t len(ptr_t<A> s) { return single_byte() ? brt::str::length<A>(s) : mb::count_chars<A>(s); }

template <class A> size_t len_by_leads(ptr_t<A> s) {
    return single_byte() ? brt::str::length<A>(s) : mb::count_by_leads<A>(s);
}

// Turns a count of characters into bytes, while nccnt turns bytes into characters. In a
// single-byte code page both are the length cut off at n: "abc" gives 2 for n = 2 and 3 for n = 9.
template <class A> size_t nbcnt(ptr_t<A> s, size_t n) {
    return single_byte() ? brt::str::length_max<A>(s, n) : mb::bytes_of_chars<A>(s, n);
}

template <class A> size_t nccnt(ptr_t<A> s, size_t n) {
    return single_byte() ? brt::str::length_max<A>(s, n) : mb::chars_in_bytes<A>(s, n);
}

}  // namespace

extern "C" {

unsigned char *_mbsinc(const unsigned char *p) { return bytes(brt::nls::next_char<near_narrow>(mut(p))); }
// Stepping back needs the start of the string, since a byte just before p may be a trail byte or a
// whole character, and only the bytes ahead of it can settle which.
unsigned char *_mbsdec(const unsigned char *start, const unsigned char *p) {
    return bytes(mb::previous<near_narrow>(mut(start), mut(p)));
}
unsigned char *_mbsninc(const unsigned char *p, size_t n) { return bytes(ninc<near_narrow>(mut(p), n)); }
// Differs from _mbsninc in the template it uses, and so in having no stop at the terminator in a
// single-byte code page.
unsigned char *__mbsninc(const unsigned char *p, size_t n) { return bytes(ninc_by_leads<near_narrow>(mut(p), n)); }
unsigned int _mbsnextc(const unsigned char *p) { return brt::nls::code_at<near_narrow>(mut(p)); }
size_t _mbslen(const unsigned char *s) { return len<near_narrow>(mut(s)); }
size_t __mbslen(const unsigned char *s) { return len_by_leads<near_narrow>(mut(s)); }
size_t _mbsnbcnt(const unsigned char *s, size_t n) { return nbcnt<near_narrow>(mut(s), n); }
size_t _mbsnccnt(const unsigned char *s, size_t n) { return nccnt<near_narrow>(mut(s), n); }

_far_ptr _fmbsinc(_far_ptr p) { return far_pointer(brt::nls::next_char<far_narrow>(cursor(p))); }
_far_ptr _fmbsdec(_far_ptr start, _far_ptr p) { return far_pointer(mb::previous<far_narrow>(cursor(start), cursor(p))); }
_far_ptr _fmbsninc(_far_ptr p, size_t n) { return far_pointer(ninc<far_narrow>(cursor(p), n)); }
_far_ptr __fmbsninc(_far_ptr p, size_t n) { return far_pointer(ninc_by_leads<far_narrow>(cursor(p), n)); }
unsigned int _fmbsnextc(_far_ptr p) { return brt::nls::code_at<far_narrow>(cursor(p)); }
size_t _fmbslen(_far_ptr s) { return len<far_narrow>(cursor(s)); }
size_t __fmbslen(_far_ptr s) { return len_by_leads<far_narrow>(cursor(s)); }
size_t _fmbsnbcnt(_far_ptr s, size_t n) { return nbcnt<far_narrow>(cursor(s), n); }
size_t _fmbsnccnt(_far_ptr s, size_t n) { return nccnt<far_narrow>(cursor(s), n); }

}  // extern "C"
