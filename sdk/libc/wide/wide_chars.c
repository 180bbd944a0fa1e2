/* The C99 wide-character helpers that need nothing of the library's
 * inside: wmemset, btowc and mbsinit. */
#include <stdlib.h>
#include <stdio.h>
#include <wchar.h>

wchar_t *wmemset(wchar_t *dst, wchar_t c, size_t n) {
    for (size_t i = 0; i < n; ++i) dst[i] = c;
    return dst;
}

/* A byte that is a character of its own widens; EOF and a lead byte of a
 * double-byte character do not. */
wint_t btowc(int c) {
    if (c == EOF) return WEOF;
    char byte = (char)c;
    wchar_t wc;
    if (byte == 0) return 0;
    return mbtowc(&wc, &byte, 1) == 1 ? (wint_t)wc : WEOF;
}

/* Multibyte text has no shift states: every state is the initial one. */
int mbsinit(const mbstate_t *ps) {
    (void)ps;
    return 1;
}
