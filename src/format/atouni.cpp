// _atouni: a byte string widened unit by unit, without code-page
// conversion.
#include <stdlib.h>

// Copies from the terminator backwards, so wbuf may start where s starts
// (each unit lands at or after the byte it comes from).
extern "C" wchar_t *_atouni(wchar_t *wbuf, const char *s) {
    const char *p = s;
    while (*p) ++p;
    for (;;) {
        wbuf[p - s] = static_cast<unsigned char>(*p);
        if (p == s) break;
        --p;
    }
    return wbuf;
}
