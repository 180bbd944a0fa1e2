// Memory blocks: the byte functions, their far forms and the functions on
// 16-bit units.
#include "string/api.h"

using namespace brt::str;

extern "C" {

// Wraps shared templates whose first argument picks the element and pointer kind: near_narrow for
// bytes, far_narrow for bytes behind far pointers, near_wide for 16-bit units. Arguments pass
// through bytes, cursor or units on the way in, and far results return through far_pointer. The
// count n is handed on unscaled, so in the wide forms it goes with units, not bytes.
void *memcpy(void *dst, const void *src, size_t n) { return mem_copy<near_narrow>(bytes(dst), bytes(src), n); }
// The C standard allows the blocks to overlap here but not in memcpy, so the two must keep their
// separate templates.
void *memmove(void *dst, const void *src, size_t n) { return mem_move<near_narrow>(bytes(dst), bytes(src), n); }
void *memset(void *dst, int c, size_t n) { return mem_fill<near_narrow>(bytes(dst), byte_arg(c), n); }
int memcmp(const void *a, const void *b, size_t n) {
    return mem_compare<near_narrow, exact, sign_result>(bytes(a), bytes(b), n);
}
// The result policy is difference where memcmp has sign_result, so a caller that reads more than
// the sign must not swap one for the other.
int _memicmp(const void *a, const void *b, size_t n) {
    return mem_compare<near_narrow, ascii_fold, difference>(bytes(a), bytes(b), n);
}
void *memchr(const void *s, int c, size_t n) { return mem_find<near_narrow>(bytes(s), byte_arg(c), n); }
void *memccpy(void *dst, const void *src, int c, size_t n) {
    return copy_until<near_narrow>(bytes(dst), bytes(src), byte_arg(c), n);
}

_far_ptr _fmemcpy(_far_ptr dst, _far_ptr src, size_t n) {
    return far_pointer(mem_copy<far_narrow>(cursor(dst), cursor(src), n));
}
_far_ptr _fmemmove(_far_ptr dst, _far_ptr src, size_t n) {
    return far_pointer(mem_move<far_narrow>(cursor(dst), cursor(src), n));
}
_far_ptr _fmemset(_far_ptr dst, int c, size_t n) {
    return far_pointer(mem_fill<far_narrow>(cursor(dst), byte_arg(c), n));
}
int _fmemcmp(_far_ptr a, _far_ptr b, size_t n) {
    return mem_compare<far_narrow, exact, sign_result>(cursor(a), cursor(b), n);
}
int _fmemicmp(_far_ptr a, _far_ptr b, size_t n) {
    return mem_compare<far_narrow, ascii_fold, difference>(cursor(a), cursor(b), n);
}
_far_ptr _fmemchr(_far_ptr s, int c, size_t n) { return far_pointer(mem_find<far_narrow>(cursor(s), byte_arg(c), n)); }
_far_ptr _fmemccpy(_far_ptr dst, _far_ptr src, int c, size_t n) {
    return far_pointer(copy_until<far_narrow>(cursor(dst), cursor(src), byte_arg(c), n));
}

void *_wmemcpy(void *dst, const void *src, size_t n) { return mem_copy<near_wide>(units(dst), units(src), n); }
void *_wmemmove(void *dst, const void *src, size_t n) { return mem_move<near_wide>(units(dst), units(src), n); }
// Takes difference, unlike memcmp and _fmemcmp with their sign_result.
int _wmemcmp(const void *a, const void *b, size_t n) {
    return mem_compare<near_wide, exact, difference>(units(a), units(b), n);
}
int _wmemicmp(const void *a, const void *b, size_t n) {
    return mem_compare<near_wide, wide_fold, difference>(units(a), units(b), n);
}
// The whole int is compared with each unit: no unit equals a value
// outside 0 to 65535.
void *_wmemchr(const void *s, int c, size_t n) {
    // The cast lets one test cover both ends: -1 becomes 0xFFFFFFFF and gives null, as 0x10000
    // does, before s is used.
    if (static_cast<unsigned>(c) > 0xFFFF) return nullptr;
    return mem_find<near_wide>(units(s), static_cast<unsigned>(c), n);
}
// As memccpy: the unit is compared as a value 0 to 65535.
void *_wmemccpy(void *dst, const void *src, int c, size_t n) {
    // There is no range test as in _wmemchr: a c outside 0 to 65535 still starts the copy, by way
    // of unit_arg.
    return copy_until<near_wide>(units(dst), units(src), unit_arg(c), n);
}

}  // extern "C"
