// Comparing strings: narrow, wide and far forms, exact and case-folded.
// strcmp gives -1, 0 or 1; the others give the difference of the first
// differing (folded) units.
#include "string/api.h"

using namespace brt::str;

extern "C" {

// The exact and sign_result pair lets compare use the policy's own k_compare where it has one.
// Equal pointers give 0 without a read.
int strcmp(const char *a, const char *b) { return compare<near_narrow, exact, sign_result>(mut(a), mut(b)); }
// The loop ends at n units, a difference or a shared terminator; n = 0 gives 0 without reading
// either string.
int strncmp(const char *a, const char *b, size_t n) {
    return compare_max<near_narrow, exact, difference>(mut(a), mut(b), n);
}
// No locale is consulted: "a" against "c" gives 97 - 99 = -2.
int strcoll(const char *a, const char *b) { return compare<near_narrow, exact, difference>(mut(a), mut(b)); }
// Folding to lower case decides where the characters between 'Z' and 'a' sort: "_" against "A"
// gives 95 - 97 = -2, although strcmp puts "_" after "A".
int _stricmp(const char *a, const char *b) { return compare<near_narrow, ascii_fold, difference>(mut(a), mut(b)); }
int _strnicmp(const char *a, const char *b, size_t n) {
    return compare_max<near_narrow, ascii_fold, difference>(mut(a), mut(b), n);
}

int wcscmp(const wchar_t *a, const wchar_t *b) { return compare<near_wide, exact, difference>(mut(a), mut(b)); }
int wcsncmp(const wchar_t *a, const wchar_t *b, size_t n) {
    return compare_max<near_wide, exact, difference>(mut(a), mut(b), n);
}
int wcscoll(const wchar_t *a, const wchar_t *b) { return compare<near_wide, exact, difference>(mut(a), mut(b)); }
// A pair folds only if both units are below 256, so 'A' against 0x100 stays 65 - 256 = -191.
int wcsicmp(const wchar_t *a, const wchar_t *b) { return compare<near_wide, wide_fold, difference>(mut(a), mut(b)); }
int wcsnicmp(const wchar_t *a, const wchar_t *b, size_t n) {
    return compare_max<near_wide, wide_fold, difference>(mut(a), mut(b), n);
}

int _fstrcmp(_far_ptr a, _far_ptr b) { return compare<far_narrow, exact, sign_result>(cursor(a), cursor(b)); }
int _fstrncmp(_far_ptr a, _far_ptr b, size_t n) {
    return compare_max<far_narrow, exact, difference>(cursor(a), cursor(b), n);
}
int _fstricmp(_far_ptr a, _far_ptr b) { return compare<far_narrow, ascii_fold, difference>(cursor(a), cursor(b)); }
int _fstrnicmp(_far_ptr a, _far_ptr b, size_t n) {
    return compare_max<far_narrow, ascii_fold, difference>(cursor(a), cursor(b), n);
}

}  // extern "C"
