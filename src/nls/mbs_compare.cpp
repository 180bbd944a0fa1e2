// Comparing multibyte strings character by character, exactly or with
// the system's case conversion, over whole strings, n characters or n
// bytes: near and far forms. The results are differences of bytes.
#include "nls/mbs_api.h"

using namespace brt::nls::mbs;
namespace mb = brt::nls::mbs;
namespace str = brt::str;

namespace {

// As a character count this is larger than any string, so compare_chars_max ends at a difference
// or at the end of a string, not at the count.
constexpr size_t unbounded = ~size_t{0};

// A lead byte cut off by the NUL counts as the end in the multibyte walk, so there "A" and "A"
// plus a cut lead byte compare equal.
template <class A> int cmp(ptr_t<A> a, ptr_t<A> b) {
    if (single_byte()) return str::compare<A, str::exact, str::difference>(a, b);
    return mb::compare_chars_max<A, exact_chars>(a, b, unbounded);
}

// n counts characters. In a single-byte code page that is also the byte count, so n goes to
// compare_max unchanged.
template <class A> int ncmp(ptr_t<A> a, ptr_t<A> b, size_t n) {
    if (single_byte()) return str::compare_max<A, str::exact, str::difference>(a, b, n);
    return mb::compare_chars_max<A, exact_chars>(a, b, n);
}

// n counts bytes. With n = 3 and two double-byte characters on each side, an equal first pair
// leaves n = 1, and then only the lead bytes of the second pair are compared: a difference in
// their trail bytes gives 0.
template <class A> int nbcmp(ptr_t<A> a, ptr_t<A> b, size_t n) {
    if (single_byte()) return str::compare_max<A, str::exact, str::difference>(a, b, n);
    return mb::compare_bytes_max<A, exact_chars>(a, b, n);
}

// The system's case conversion applies in every code page.
template <class A> int icmp(ptr_t<A> a, ptr_t<A> b) { return mb::compare_chars_max<A, caseless_chars>(a, b, unbounded); }
// The result is the difference after upper-casing: 'a' against '_' gives 0x41 - 0x5F = -30,
// although 'a' is the larger byte. Where one string ends first, the other's byte is returned as it
// is, not upper-cased.
template <class A> int nicmp(ptr_t<A> a, ptr_t<A> b, size_t n) { return mb::compare_chars_max<A, caseless_chars>(a, b, n); }
template <class A> int nbicmp(ptr_t<A> a, ptr_t<A> b, size_t n) {
    return mb::compare_bytes_max<A, caseless_chars>(a, b, n);
}

}  // namespace

extern "C" {

int _mbscmp(const unsigned char *a, const unsigned char *b) { return cmp<near_narrow>(mut(a), mut(b)); }
int _mbsicmp(const unsigned char *a, const unsigned char *b) { return icmp<near_narrow>(mut(a), mut(b)); }
int _mbsncmp(const unsigned char *a, const unsigned char *b, size_t n) {
    return ncmp<near_narrow>(mut(a), mut(b), n);
}
int _mbsnicmp(const unsigned char *a, const unsigned char *b, size_t n) {
    return nicmp<near_narrow>(mut(a), mut(b), n);
}
int _mbsnbcmp(const unsigned char *a, const unsigned char *b, size_t n) {
    return nbcmp<near_narrow>(mut(a), mut(b), n);
}
int _mbsnbicmp(const unsigned char *a, const unsigned char *b, size_t n) {
    return nbicmp<near_narrow>(mut(a), mut(b), n);
}

// The far forms run the same templates on far_narrow; cursor turns each far pointer into the
// pointer type that policy walks with.
int _fmbscmp(_far_ptr a, _far_ptr b) { return cmp<far_narrow>(cursor(a), cursor(b)); }
int _fmbsicmp(_far_ptr a, _far_ptr b) { return icmp<far_narrow>(cursor(a), cursor(b)); }
int _fmbsncmp(_far_ptr a, _far_ptr b, size_t n) { return ncmp<far_narrow>(cursor(a), cursor(b), n); }
int _fmbsnicmp(_far_ptr a, _far_ptr b, size_t n) { return nicmp<far_narrow>(cursor(a), cursor(b), n); }
int _fmbsnbcmp(_far_ptr a, _far_ptr b, size_t n) { return nbcmp<far_narrow>(cursor(a), cursor(b), n); }
int _fmbsnbicmp(_far_ptr a, _far_ptr b, size_t n) { return nbicmp<far_narrow>(cursor(a), cursor(b), n); }

}  // extern "C"
