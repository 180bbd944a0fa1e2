/* A check that reports the failing line and makes the program fail. */
#ifndef CHECK_H
#define CHECK_H
#include <stdio.h>

static int check_failures;
#define CHECK(cond) \
    do { \
        if (!(cond)) { \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            ++check_failures; \
        } \
    } while (0)
#define CHECK_DONE(name) \
    (printf("%s: %s\n", name, check_failures ? "FAILED" : "ok"), check_failures ? 1 : 0)
#endif
