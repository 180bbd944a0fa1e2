/* Links an object compiled against other headers (foreign_part.c). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "check.h"

char *foreign_sort_words(const char *text);
int foreign_environment_size(void);
extern int _fmode;

int main(void) {
    char *s = foreign_sort_words("three one fifteen four");
    CHECK(s && strcmp(s, "one four three fifteen") == 0);
    free(s);
    int n = 0;
    while (environ[n]) ++n;
    CHECK(n > 0 && foreign_environment_size() == n);
    CHECK(putenv("BRIM_FOREIGN=1") == 0 && foreign_environment_size() == n + 1);
    return CHECK_DONE("foreign");
}
