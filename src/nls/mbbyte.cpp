// Byte types and the one-character functions, near and far forms from one
// template each.
#include <mbctype.h>
#include "nls/legal.h"
#include "nls/mbchar.h"
#include "nls/values.h"

namespace brt::nls {
namespace {

using str::far_narrow;
using str::near_narrow;

// byte_type uses fixed ranges for this code page and the lead and trail byte tests for the other
// double-byte ones.
bool shift_jis() { return current_codepage == 932; }

// previous_type matters only when it is _MBC_LEAD; any other value makes c the start of a
// character. In single-byte mode every byte is single, 0 included.
int byte_type(unsigned c, int previous_type) {
    if (!__IsDBCS) return _MBC_SINGLE;
    if (shift_jis()) {
        // This test has to come first, since the ranges overlap: 0x41 is a trail byte after a lead
        // byte and a single byte elsewhere, and 0x81 can be either half of a pair.
        if (previous_type == _MBC_LEAD)
            return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC) ? _MBC_TRAIL : _MBC_ILLEGAL;
        if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF)) return _MBC_SINGLE;
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) return _MBC_LEAD;
        // Control bytes such as 0x0A end up here, as do 0x7F, 0x80, 0xA0 and 0xFD to 0xFF. On
        // other double-byte pages a byte that is no lead byte counts as single instead.
        return _MBC_ILLEGAL;
    }
    if (previous_type == _MBC_LEAD) return _ismbbtrail(static_cast<int>(c)) ? _MBC_TRAIL : _MBC_ILLEGAL;
    return is_lead(c) ? _MBC_LEAD : _MBC_SINGLE;
}

// The type of s[n], each byte typed after the one before it.
template <class A> int string_byte_type(ptr_t<A> s, size_t n) {
    // Any start value but _MBC_LEAD would do: the first byte must not be taken for a trail byte.
    int type = _MBC_ILLEGAL;
    for (size_t i = 0;; ++i) {
        unsigned b = A::get(s + i);
        // The NUL is tested before byte_type, which would call it single in single-byte mode. A
        // string that ends at or before s[n] therefore gives _MBC_ILLEGAL.
        if (!b) return _MBC_ILLEGAL;
        type = byte_type(b, type);
        if (i == n) return type;
    }
}

// Only the high byte decides between one and two bytes; the code is not checked against the code
// page. No terminator is written, and the result is s itself, not the address after the character.
template <class A> ptr_t<A> put_code(unsigned c, ptr_t<A> s) {
    if (c & 0xFF00) {
        A::put(s, (c >> 8) & 0xFF);
        A::put(s + 1, c & 0xFF);
    } else {
        A::put(s, c & 0xFF);
    }
    return s;
}

// At the terminator the position stays there, so a caller that reads on
// never runs past the end of the string.
template <class A> ptr_t<A> get_code(ptr_t<A> s, ptr_t<A> code) {
    unsigned b = A::get(s);
    // Stored before the test for the terminator, so the caller reads code 0 at the end of the
    // string.
    store<unsigned>(code, b);
    if (!b) return s;
    if (!is_lead(b)) return s + 1;
    unsigned trail = A::get(s + 1);
    // This branch writes to the string, so s must be writable even though the call otherwise only
    // reads it.
    if (!trail) {
        // A lead byte cut off by the terminator is dropped from the string.
        A::put(s, 0);
        return s;
    }
    store<unsigned>(code, b << 8 | trail);
    return s + 2;
}

// The result is the address of the new terminator, so the next call there overwrites it and
// extends the text. The buffer needs 3 bytes for a double-byte character and 2 for a single one.
template <class A> ptr_t<A> put_char(ptr_t<A> s, unsigned c) {
    if (__IsDBCS && (c & 0xFF00) && legal_code(c)) {
        A::put(s, (c >> 8) & 0xFF);
        A::put(s + 1, c & 0xFF);
        A::put(s + 2, 0);
        return s + 2;
    }
    // A code that fails the test above loses its high byte: on code page 932, 0x8220 has no valid
    // trail byte and is written as 0x20.
    A::put(s, c & 0xFF);
    A::put(s + 1, 0);
    return s + 1;
}

// The string policies work on plain char pointers, so const is dropped here for reading and
// writing forms alike.
inline char *near(const unsigned char *s) { return reinterpret_cast<char *>(const_cast<unsigned char *>(s)); }
inline unsigned char *bytes(char *s) { return reinterpret_cast<unsigned char *>(s); }

}  // namespace
}  // namespace brt::nls

using namespace brt::nls;
using brt::str::cursor;
using brt::str::far_narrow;
using brt::str::far_pointer;
using brt::str::near_narrow;

extern "C" {

int _mbbtype(unsigned char c, int previous_type) { return byte_type(c, previous_type); }
int _mbsbtype(const unsigned char *s, size_t n) { return string_byte_type<near_narrow>(near(s), n); }
int _fmbsbtype(_far_ptr s, size_t n) { return string_byte_type<far_narrow>(cursor(s), n); }

int _mbterm(const unsigned char *s) { return end_kind<near_narrow>(near(s)); }
int _fmbterm(_far_ptr s) { return end_kind<far_narrow>(cursor(s)); }

size_t _mbclen(const unsigned char *s) { return char_length<near_narrow>(near(s)); }
size_t _fmbclen(_far_ptr s) { return char_length<far_narrow>(cursor(s)); }

void _mbccpy(unsigned char *dst, const unsigned char *src) { copy_char<near_narrow>(near(dst), near(src)); }
void _fmbccpy(_far_ptr dst, _far_ptr src) { copy_char<far_narrow>(cursor(dst), cursor(src)); }

int _mbccmp(const unsigned char *a, const unsigned char *b) {
    return compare_chars<near_narrow, near_narrow>(near(a), near(b));
}
int _fmbccmp(_far_ptr a, _far_ptr b) { return compare_chars<far_narrow, far_narrow>(cursor(a), cursor(b)); }

int _mbcicmp(const unsigned char *a, const unsigned char *b) {
    return compare_chars_ignoring_case<near_narrow, near_narrow>(near(a), near(b));
}
int _fmbcicmp(_far_ptr a, _far_ptr b) {
    return compare_chars_ignoring_case<far_narrow, far_narrow>(cursor(a), cursor(b));
}

unsigned int _mbptov(const unsigned char *s) { return code_at<near_narrow>(near(s)); }
unsigned int _fmbptov(_far_ptr s) { return code_at<far_narrow>(cursor(s)); }

// Unlike _mbputchar, this takes the code first and leaves termination to the caller.
unsigned char *_mbvtop(unsigned int c, unsigned char *s) { return bytes(put_code<near_narrow>(c, near(s))); }
_far_ptr _fmbvtop(unsigned int c, _far_ptr s) { return far_pointer(put_code<far_narrow>(c, cursor(s))); }

unsigned char *_mbgetcode(unsigned char *s, unsigned int *code) {
    return bytes(get_code<near_narrow>(near(s), reinterpret_cast<char *>(code)));
}
// code must point to a whole unsigned int, not to the two bytes that _fjgetmoji fills.
_far_ptr _fmbgetcode(_far_ptr s, _far_ptr code) {
    return far_pointer(get_code<far_narrow>(cursor(s), cursor(code)));
}

unsigned char *_mbputchar(unsigned char *s, unsigned int c) { return bytes(put_char<near_narrow>(near(s), c)); }
_far_ptr _fmbputchar(_far_ptr s, unsigned int c) { return far_pointer(put_char<far_narrow>(cursor(s), c)); }

}  // extern "C"
