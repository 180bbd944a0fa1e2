/* Links an object compiled against other headers (foreign_part.c). */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "check.h"

char *foreign_sort_words(const char *text);
int foreign_environment_size(void);
int foreign_print(int v);
extern int _fmode;

int main(void) {
    char *s = foreign_sort_words("three one fifteen four");
    CHECK(s && strcmp(s, "one four three fifteen") == 0);
    free(s);
    int n = 0;
    while (environ[n]) ++n;
    CHECK(n > 0 && foreign_environment_size() == n);
    CHECK(putenv("BRIM_FOREIGN=1") == 0 && foreign_environment_size() == n + 1);

    /* The program's own declaration of _fmode is the library's variable:
     * binary as the default mode keeps a line feed alone in the file. */
    CHECK(_fmode == O_TEXT);
    _fmode = O_BINARY;
    FILE *fp = fopen("foreign_mode.tmp", "w");
    CHECK(fp && fputs("a\n", fp) >= 0 && fclose(fp) == 0);
    fp = fopen("foreign_mode.tmp", "rb");
    char buf[8] = {0};
    CHECK(fp && fread(buf, 1, sizeof buf, fp) == 2 && strcmp(buf, "a\n") == 0);
    if (fp) fclose(fp);
    remove("foreign_mode.tmp");
    _fmode = O_TEXT;
    CHECK(foreign_print(5) == 17);
    return CHECK_DONE("foreign");
}
