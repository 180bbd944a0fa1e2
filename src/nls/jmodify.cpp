// The Japanese string family: copies, fills, reversal and case.
#include "nls/jstr_algorithms.h"

using namespace brt::nls;

extern "C" {

// The characters of src are counted before dst changes, so the append takes them all, up to the
// NUL or a cut lead byte. A cut lead byte that ends dst is overwritten.
unsigned char *jstrcat(unsigned char *dst, const unsigned char *src) {
    return up(j_append<near_j>(np(dst), np(src), j_length<near_j>(np(src))));
}
_far_ptr _fjstrcat(_far_ptr dst, _far_ptr src) {
    return fp(j_append<far_j>(fp(dst), fp(src), j_length<far_j>(fp(src))));
}

// n counts characters: n = 2 over 0x82 0xA0 0x41 copies 3 bytes, so dst needs room for up to 2 * n
// + 1 bytes from the end of its text.
unsigned char *jstrncat(unsigned char *dst, const unsigned char *src, size_t n) {
    return up(j_append<near_j>(np(dst), np(src), n));
}
_far_ptr _fjstrncat(_far_ptr dst, _far_ptr src, size_t n) { return fp(j_append<far_j>(fp(dst), fp(src), n)); }

// No NUL follows when src has n or more characters.
unsigned char *jstrncpy(unsigned char *dst, const unsigned char *src, size_t n) {
    return up(j_copy<near_j>(np(dst), np(src), n));
}
_far_ptr _fjstrncpy(_far_ptr dst, _far_ptr src, size_t n) { return fp(j_copy<far_j>(fp(dst), fp(src), n)); }

unsigned char *jstrset(unsigned char *s, unsigned int ch) { return up(j_set<near_j>(np(s), ch)); }
_far_ptr _fjstrset(_far_ptr s, unsigned int ch) { return fp(j_set<far_j>(fp(s), ch)); }

// The text never grows: over 5 bytes, a double-byte ch with n = 3 or more fills as jstrset does,
// two characters and a blank.
unsigned char *jstrnset(unsigned char *s, unsigned int ch, size_t n) { return up(j_set_n<near_j>(np(s), ch, n)); }
_far_ptr _fjstrnset(_far_ptr s, unsigned int ch, size_t n) { return fp(j_set_n<far_j>(fp(s), ch, n)); }

unsigned char *jstrrev(unsigned char *s) { return up(j_reverse<near_j>(np(s))); }
_far_ptr _fjstrrev(_far_ptr s) { return fp(j_reverse<far_j>(fp(s))); }

// ASCII letters stay as they are, though jstricmp folds them too.
unsigned char *jstrupr(unsigned char *s) { return up(j_change_case<near_j>(np(s), true)); }
_far_ptr _fjstrupr(_far_ptr s) { return fp(j_change_case<far_j>(fp(s), true)); }

unsigned char *jstrlwr(unsigned char *s) { return up(j_change_case<near_j>(np(s), false)); }
_far_ptr _fjstrlwr(_far_ptr s) { return fp(j_change_case<far_j>(fp(s), false)); }

}  // extern "C"
