/* isblank and iswblank: space and horizontal tab. */
#include <ctype.h>
#include <wctype.h>

int isblank(int c) {
    return c == ' ' || c == '\t';
}

int iswblank(wint_t c) {
    return c == L' ' || c == L'\t';
}
