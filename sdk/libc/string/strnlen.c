/* strnlen and wcsnlen: the length, or limit when no terminator lies
 * within the first limit characters. */
#include <string.h>

size_t strnlen(const char *s, size_t limit) {
    const char *end = memchr(s, 0, limit);
    return end ? (size_t)(end - s) : limit;
}

size_t wcsnlen(const wchar_t *s, size_t limit) {
    size_t n = 0;
    while (n < limit && s[n]) ++n;
    return n;
}
