/* Wide case mappings chosen by name, over towlower and towupper. */
#include <string.h>
#include <wctype.h>

enum { TRANS_LOWER = 1, TRANS_UPPER = 2 };

wctrans_t wctrans(const char *name) {
    if (!name) return 0;
    if (strcmp(name, "tolower") == 0) return TRANS_LOWER;
    if (strcmp(name, "toupper") == 0) return TRANS_UPPER;
    return 0;
}

wint_t towctrans(wint_t c, wctrans_t mapping) {
    if (mapping == TRANS_LOWER) return towlower(c);
    if (mapping == TRANS_UPPER) return towupper(c);
    return c;
}
