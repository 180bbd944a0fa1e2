// The Japanese string family: lengths, comparisons and searches.
#include "nls/jstr_algorithms.h"

using namespace brt::nls;

namespace {
// As a character limit this is the largest size_t, so the unbounded compares end at a difference
// or at the end of the strings.
constexpr size_t all = ~size_t{0};
}

extern "C" {

size_t jstrlen(const unsigned char *s) { return j_length<near_j>(np(s)); }
size_t _fjstrlen(_far_ptr s) { return j_length<far_j>(fp(s)); }

// The order is that of the character codes, not of the bytes: half-width 0xB1 sorts before 0x82A0,
// although its byte is greater than the lead byte 0x82.
int jstrcmp(const unsigned char *a, const unsigned char *b) { return j_compare<near_j>(np(a), np(b), all, false); }
int _fjstrcmp(_far_ptr a, _far_ptr b) { return j_compare<far_j>(fp(a), fp(b), all, false); }

// n counts characters, and n = 0 makes any two strings equal.
int jstrncmp(const unsigned char *a, const unsigned char *b, size_t n) {
    return j_compare<near_j>(np(a), np(b), n, false);
}
int _fjstrncmp(_far_ptr a, _far_ptr b, size_t n) { return j_compare<far_j>(fp(a), fp(b), n, false); }

// Full-width 0x8281 folds to 0x8260 and matches it, but a full-width letter never matches its
// ASCII counterpart.
int jstricmp(const unsigned char *a, const unsigned char *b) { return j_compare<near_j>(np(a), np(b), all, true); }
int _fjstricmp(_far_ptr a, _far_ptr b) { return j_compare<far_j>(fp(a), fp(b), all, true); }

int jstrnicmp(const unsigned char *a, const unsigned char *b, size_t n) {
    return j_compare<near_j>(np(a), np(b), n, true);
}
int _fjstrnicmp(_far_ptr a, _far_ptr b, size_t n) { return j_compare<far_j>(fp(a), fp(b), n, true); }

// Whole characters are compared, so a search for 0x5C passes over the trail byte of 0x835C.
unsigned char *jstrchr(const unsigned char *s, unsigned int ch) { return up(j_find<near_j>(np(s), ch)); }
_far_ptr _fjstrchr(_far_ptr s, unsigned int ch) { return fp(j_find<far_j>(fp(s), ch)); }

unsigned char *jstrrchr(const unsigned char *s, unsigned int ch) { return up(j_find_last<near_j>(np(s), ch)); }
_far_ptr _fjstrrchr(_far_ptr s, unsigned int ch) { return fp(j_find_last<far_j>(fp(s), ch)); }

// An empty sub matches at s, even when s is empty too.
unsigned char *jstrstr(const unsigned char *s, const unsigned char *sub) {
    return up(j_find_text<near_j>(np(s), np(sub)));
}
_far_ptr _fjstrstr(_far_ptr s, _far_ptr sub) { return fp(j_find_text<far_j>(fp(s), fp(sub))); }

// This result is in bytes and can be added to s, whereas jstrcspn counts characters and needs
// jstradv to reach the same place. Over 0x82 0xA0 0x41, a set holding only 0x82A0 gives 2 here,
// and a set holding only 0x41 gives 1 there.
size_t jstrspn(const unsigned char *s, const unsigned char *set) { return j_span_bytes<near_j>(np(s), np(set)); }
size_t _fjstrspn(_far_ptr s, _far_ptr set) { return j_span_bytes<far_j>(fp(s), fp(set)); }

size_t jstrcspn(const unsigned char *s, const unsigned char *set) { return j_span_outside<near_j>(np(s), np(set)); }
size_t _fjstrcspn(_far_ptr s, _far_ptr set) { return j_span_outside<far_j>(fp(s), fp(set)); }

// Null means that s is empty or has no character outside set.
unsigned char *jstrskip(const unsigned char *s, const unsigned char *set) {
    return up(j_scan<near_j>(np(s), np(set), false));
}
_far_ptr _fjstrskip(_far_ptr s, _far_ptr set) { return fp(j_scan<far_j>(fp(s), fp(set), false)); }

// An empty set matches nothing and gives null.
unsigned char *jstrmatch(const unsigned char *s, const unsigned char *set) {
    return up(j_scan<near_j>(np(s), np(set), true));
}
_far_ptr _fjstrmatch(_far_ptr s, _far_ptr set) { return fp(j_scan<far_j>(fp(s), fp(set), true)); }

}  // extern "C"
