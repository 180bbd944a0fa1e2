// Searching multibyte strings for characters, substrings and members of
// character sets: near and far forms.
#include "nls/mbs_api.h"

using namespace brt::nls::mbs;
namespace mb = brt::nls::mbs;
namespace str = brt::str;

namespace {

// In a single-byte code page a code that byte_code rejects gives null at once, without a search.
// The multibyte branch does no such check and hands ch over whole.
template <class A> ptr_t<A> chr(ptr_t<A> s, unsigned ch) {
    if (single_byte()) return byte_code(ch) ? str::find<A>(s, ch) : A::null();
    return mb::find_code<A>(s, ch);
}

// Follows the same rule as chr for codes that byte_code rejects, so the first and last searches
// agree on which codes can be found at all.
template <class A> ptr_t<A> rchr(ptr_t<A> s, unsigned ch) {
    if (single_byte()) return byte_code(ch) ? str::find_last<A>(s, ch) : A::null();
    return mb::find_last_code<A>(s, ch);
}

// In the single-byte branch an empty s gives null before sub is looked at, so even an empty sub is
// not found in an empty string. The test reads the first byte of s, which must therefore be
// readable.
template <class A> ptr_t<A> substring(ptr_t<A> s, ptr_t<A> sub) {
    if (single_byte()) return A::get(s) ? str::search<A>(s, sub) : A::null();
    return mb::search<A>(s, sub);
}

// The set has to be matched by whole characters in a multibyte code page: a trail byte can equal
// an ordinary single-byte character, and a byte-wise span would count it as a member.
template <class A> size_t spn(ptr_t<A> s, ptr_t<A> set) {
    return single_byte() ? str::span<A>(s, set) : mb::span<A>(s, set);
}

template <class A> size_t cspn(ptr_t<A> s, ptr_t<A> set) {
    return single_byte() ? str::span_outside<A>(s, set) : mb::span_outside<A>(s, set);
}

// Takes the same two arguments as spn but gives a position in s where spn gives a count.
template <class A> ptr_t<A> spnp(ptr_t<A> s, ptr_t<A> set) {
    return single_byte() ? str::skip_members<A>(s, set) : mb::skip_members<A>(s, set);
}

template <class A> ptr_t<A> pbrk(ptr_t<A> s, ptr_t<A> set) {
    return single_byte() ? str::first_of<A>(s, set) : mb::first_of<A>(s, set);
}

}  // namespace

extern "C" {

// The string comes in as const, but the result is a writable pointer into it, so mut drops the
// const first. The search itself stores nothing through it.
unsigned char *_mbschr(const unsigned char *s, unsigned int ch) { return bytes(chr<near_narrow>(mut(s), ch)); }
unsigned char *_mbsrchr(const unsigned char *s, unsigned int ch) { return bytes(rchr<near_narrow>(mut(s), ch)); }
unsigned char *_mbsstr(const unsigned char *s, const unsigned char *sub) {
    return bytes(substring<near_narrow>(mut(s), mut(sub)));
}
size_t _mbsspn(const unsigned char *s, const unsigned char *set) { return spn<near_narrow>(mut(s), mut(set)); }
size_t _mbscspn(const unsigned char *s, const unsigned char *set) { return cspn<near_narrow>(mut(s), mut(set)); }
unsigned char *_mbsspnp(const unsigned char *s, const unsigned char *set) {
    return bytes(spnp<near_narrow>(mut(s), mut(set)));
}
unsigned char *_mbspbrk(const unsigned char *s, const unsigned char *set) {
    return bytes(pbrk<near_narrow>(mut(s), mut(set)));
}

// The far forms use the same templates with far_narrow, so any change to a rule above reaches both
// kinds of pointer.
_far_ptr _fmbschr(_far_ptr s, unsigned int ch) { return far_pointer(chr<far_narrow>(cursor(s), ch)); }
_far_ptr _fmbsrchr(_far_ptr s, unsigned int ch) { return far_pointer(rchr<far_narrow>(cursor(s), ch)); }
_far_ptr _fmbsstr(_far_ptr s, _far_ptr sub) { return far_pointer(substring<far_narrow>(cursor(s), cursor(sub))); }
size_t _fmbsspn(_far_ptr s, _far_ptr set) { return spn<far_narrow>(cursor(s), cursor(set)); }
size_t _fmbscspn(_far_ptr s, _far_ptr set) { return cspn<far_narrow>(cursor(s), cursor(set)); }
_far_ptr _fmbsspnp(_far_ptr s, _far_ptr set) { return far_pointer(spnp<far_narrow>(cursor(s), cursor(set))); }
_far_ptr _fmbspbrk(_far_ptr s, _far_ptr set) { return far_pointer(pbrk<far_narrow>(cursor(s), cursor(set))); }

}  // extern "C"
