#include <stdlib.h>
#include <string.h>
#include "part.h"

/* Addresses of library functions in static initializers. */
static size_t (*const length_of)(const char *) = strlen;
static void *(*const allocate)(size_t) = malloc;

int answer(void) {
    char *p = allocate(8);
    int n = (int)length_of("forty-two") * 4 + 6;  /* 42 */
    free(p);
    return n;
}
