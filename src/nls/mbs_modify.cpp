// Changing multibyte strings in place: filling, reversing and case; near
// and far forms.
#include "nls/mbs_api.h"

using namespace brt::nls::mbs;
namespace mb = brt::nls::mbs;
namespace str = brt::str;

namespace {

// The single-byte branch keeps only the low byte of ch, so 0x8141 fills with 0x41. The multibyte
// branch gets ch whole, with the string's length in bytes, measured before anything is
// overwritten, as its limit.
template <class A> ptr_t<A> set(ptr_t<A> s, unsigned ch) {
    return single_byte() ? str::set_all<A>(s, ch & 0xFF) : mb::set_bytes<A>(s, ch, str::length<A>(s));
}

// Here n counts characters, in nbset it counts bytes. The two differ only in the multibyte branch;
// with one byte per character both come down to the same str::set_max call.
template <class A> ptr_t<A> nset(ptr_t<A> s, unsigned ch, size_t n) {
    return single_byte() ? str::set_max<A>(s, ch & 0xFF, n) : mb::set_chars<A>(s, ch, n);
}

template <class A> ptr_t<A> nbset(ptr_t<A> s, unsigned ch, size_t n) {
    return single_byte() ? str::set_max<A>(s, ch & 0xFF, n) : mb::set_bytes<A>(s, ch, n);
}

// Reversing byte by byte would swap the halves of a double-byte character, so the multibyte branch
// needs its own routine.
template <class A> ptr_t<A> rev(ptr_t<A> s) { return single_byte() ? str::reverse<A>(s) : mb::reverse<A>(s); }

}  // namespace

extern "C" {

unsigned char *_mbsset(unsigned char *s, unsigned int ch) { return bytes(set<near_narrow>(mut(s), ch)); }
unsigned char *_mbsnset(unsigned char *s, unsigned int ch, size_t n) {
    return bytes(nset<near_narrow>(mut(s), ch, n));
}
unsigned char *_mbsnbset(unsigned char *s, unsigned int ch, size_t n) {
    return bytes(nbset<near_narrow>(mut(s), ch, n));
}
unsigned char *_mbsrev(unsigned char *s) { return bytes(rev<near_narrow>(mut(s))); }
// The case pair makes no single_byte test here; the bool argument picks the direction, true for
// upper case.
unsigned char *_mbsupr(unsigned char *s) { return bytes(mb::change_case<near_narrow, true>(mut(s))); }
unsigned char *_mbslwr(unsigned char *s) { return bytes(mb::change_case<near_narrow, false>(mut(s))); }

_far_ptr _fmbsset(_far_ptr s, unsigned int ch) { return far_pointer(set<far_narrow>(cursor(s), ch)); }
_far_ptr _fmbsnset(_far_ptr s, unsigned int ch, size_t n) { return far_pointer(nset<far_narrow>(cursor(s), ch, n)); }
_far_ptr _fmbsnbset(_far_ptr s, unsigned int ch, size_t n) {
    return far_pointer(nbset<far_narrow>(cursor(s), ch, n));
}
_far_ptr _fmbsrev(_far_ptr s) { return far_pointer(rev<far_narrow>(cursor(s))); }
_far_ptr _fmbsupr(_far_ptr s) { return far_pointer(mb::change_case<far_narrow, true>(cursor(s))); }
_far_ptr _fmbslwr(_far_ptr s) { return far_pointer(mb::change_case<far_narrow, false>(cursor(s))); }

}  // extern "C"
