/* The bounded print functions of C99 (they return the length the whole
 * text needs) and of Windows programs (-1 when it did not fit), over the
 * library's counting front-end. */
#include <stdio.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

int vsnprintf(char *restrict buf, size_t size, const char *restrict fmt, va_list args) {
    return __vsnprintf_full(buf, size, fmt, args);
}

int snprintf(char *restrict buf, size_t size, const char *restrict fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = __vsnprintf_full(buf, size, fmt, args);
    va_end(args);
    return n;
}

/* Stores up to size characters: a text shorter than size gets its NUL and
 * its length back; one of exactly size characters fills buf without a NUL
 * and returns size; a longer one fills buf and returns -1. */
int _vsnprintf(char *buf, size_t size, const char *fmt, va_list args) {
    va_list again;
    va_copy(again, args);
    int n = __vsnprintf_full(buf, size, fmt, args);
    if (n >= 0 && (size_t)n >= size && size > 0) {
        /* The full text is wanted for its last stored character. */
        char *whole = malloc((size_t)n + 1);
        if (whole) {
            __vsnprintf_full(whole, (size_t)n + 1, fmt, again);
            memcpy(buf, whole, size);
            free(whole);
        }
    }
    va_end(again);
    if (n < 0) return n;
    return (size_t)n <= size ? n : -1;
}

int _snprintf(char *buf, size_t size, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = _vsnprintf(buf, size, fmt, args);
    va_end(args);
    return n;
}
