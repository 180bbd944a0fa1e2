// The locale functions. The only locale is "C"; the selections are kept
// per category all the same, as indexes into the list of locale names.
#include <limits.h>
#include <locale.h>

namespace brt::nls {
namespace {

// The locale names: "C" (0) and the empty name (1), narrow and wide.
// Writable, since setlocale hands them out as plain pointers.
char c_name[] = "C";
char empty_name[] = "";
char *const names[] = {c_name, empty_name};
wchar_t c_wide_name[] = L"C";
wchar_t empty_wide_name[] = L"";
wchar_t *const wide_names[] = {c_wide_name, empty_wide_name};
constexpr int name_count = 2;

// One selection per category, LC_ALL included.
unsigned char selection[LC_ALL + 1];

template <class Ch> bool same(const Ch *a, const Ch *b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// The selection that the name asks for, or -1; the empty name asks for
// the "C" locale.
template <class Ch> int lookup(const Ch *locale, Ch *const *list) {
    if (!*locale) return 0;
    for (int i = 0; i < name_count; ++i)
        if (same<Ch>(locale, list[i])) return i;
    return -1;
}

template <class Ch> Ch *select(int category, const Ch *locale, Ch *const *list) {
    if (category < 0 || category > LC_ALL) return nullptr;
    if (locale) {
        int chosen = lookup(locale, list);
        if (chosen < 0) return nullptr;
        if (category == LC_ALL)
            for (unsigned char &each : selection) each = static_cast<unsigned char>(chosen);
        else
            selection[category] = static_cast<unsigned char>(chosen);
    }
    return list[selection[category]];
}

// A point for decimal_point, nothing for the other texts, and "not
// available" for every char field.
char point[] = ".";
char no_text[] = "";
constexpr char none = CHAR_MAX;
lconv conventions = {
    point,   no_text, no_text, no_text, no_text, no_text, no_text, no_text, no_text,
    no_text, none,    none,    none,    none,    none,    none,    none,    none,
};

}  // namespace
}  // namespace brt::nls

using namespace brt::nls;

extern "C" {

char *setlocale(int category, const char *locale) { return select(category, locale, names); }
wchar_t *_wsetlocale(int category, const wchar_t *locale) { return select(category, locale, wide_names); }
struct lconv *localeconv(void) { return &conventions; }

}  // extern "C"
