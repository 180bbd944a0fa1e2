// Character-set scans: narrow, wide and far forms. The narrow and far
// forms build a bit map of the set once per call; the wide forms search
// the set string.
#include "string/api.h"

using namespace brt::str;

extern "C" {

size_t strspn(const char *s, const char *set) { return span<near_narrow>(mut(s), mut(set)); }
size_t strcspn(const char *s, const char *set) { return span_outside<near_narrow>(mut(s), mut(set)); }
char *strpbrk(const char *s, const char *set) { return first_of<near_narrow>(mut(s), mut(set)); }
char *strspnp(const char *s, const char *set) { return skip_members<near_narrow>(mut(s), mut(set)); }

size_t wcsspn(const wchar_t *s, const wchar_t *set) { return span<near_wide>(mut(s), mut(set)); }
size_t wcscspn(const wchar_t *s, const wchar_t *set) { return span_outside<near_wide>(mut(s), mut(set)); }
wchar_t *wcspbrk(const wchar_t *s, const wchar_t *set) { return first_of<near_wide>(mut(s), mut(set)); }
wchar_t *wcsspnp(const wchar_t *s, const wchar_t *set) { return skip_members<near_wide>(mut(s), mut(set)); }

size_t _fstrspn(_far_ptr s, _far_ptr set) { return span<far_narrow>(cursor(s), cursor(set)); }
size_t _fstrcspn(_far_ptr s, _far_ptr set) { return span_outside<far_narrow>(cursor(s), cursor(set)); }
_far_ptr _fstrpbrk(_far_ptr s, _far_ptr set) { return far_pointer(first_of<far_narrow>(cursor(s), cursor(set))); }
_far_ptr _fstrspnp(_far_ptr s, _far_ptr set) {
    return far_pointer(skip_members<far_narrow>(cursor(s), cursor(set)));
}

}  // extern "C"
