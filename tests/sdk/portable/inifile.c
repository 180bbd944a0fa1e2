/* An INI file reader written as portable programs are: feature checks on
 * _WIN32 and the run-time, snprintf sizing, strdup, case-blind keys. */
#include <ctype.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#ifdef _WIN32
#  include <io.h>
/* Maps the POSIX name to the run-time's own, so the code below is written once for both branches. */
#  define strcasecmp _stricmp
#  define unlink _unlink
#else
#  include <strings.h>
#  include <unistd.h>
#endif
#include "check.h"

#if defined(__MSVCRT__) || defined(__MINGW32__)
#  error "the program must not see another run-time's macros"
#endif
#ifndef __BRIMRT__
#  error "__BRIMRT__ names the run-time"
#endif

/* Writes a small INI file, parses it into a fixed table and checks the lookups, then turns to
   snprintf, errno and atexit. parse appends to entries and advances entry_count, and lookup scans
   just the filled part, so parse has to run first. The strings in the table are heap copies that
   last until the process ends. */
typedef struct { char *section, *key, *value; } entry;
static entry entries[32];
static int entry_count;

/* Works in place: the result points into s past the leading blanks, and trailing white space,
   including the line feed fgets keeps, is overwritten with zeros. The buffer must be writable and
   outlive the result. */
static char *trim(char *s) {
    while (isblank((unsigned char)*s)) ++s;
    size_t n = strlen(s);
    while (n && isspace((unsigned char)s[n - 1])) s[--n] = 0;
    return s;
}

/* Gives 0 at the end of the file, or -1 at a malformed line or a full table; entries stored before
   the failure remain. */
static int parse(FILE *fp) {
    char line[256], section[64] = "";
    while (fgets(line, sizeof line, fp)) {
        char *s = trim(line);
        if (*s == ';' || *s == 0) continue;
        if (*s == '[') {
            char *end = strchr(s, ']');
            if (!end) return -1;
            *end = 0;
            snprintf(section, sizeof section, "%s", s + 1);
            continue;
        }
        char *eq = strchr(s, '=');
        if (!eq || entry_count == 32) return -1;
        *eq = 0;
        /* Copies are needed because line and section are reused for later lines. "  Name = brim
           \t" is stored as Name and brim. */
        entries[entry_count].section = strdup(section);
        entries[entry_count].key = strdup(trim(s));
        entries[entry_count].value = strdup(trim(eq + 1));
        ++entry_count;
    }
    return 0;
}

static const char *lookup(const char *section, const char *key) {
    for (int i = 0; i < entry_count; ++i)
        if (!strcasecmp(entries[i].section, section) && !strcasecmp(entries[i].key, key))
            return entries[i].value;
    return NULL;
}

/* Handlers run in reverse order of registration, so 2 is appended before 1 and the line printed
   ends in 21. */
static char order[8];
static void first_registered(void) { strcat(order, "1"); printf("exit order %s\n", order); }
static void second_registered(void) { strcat(order, "2"); }

int main(void) {
    const char *name = "inifile_test.ini";
    FILE *fp = fopen(name, "w");
    CHECK(fp != NULL);
    fputs("; settings\n[Main]\n  Name = brim \t\ncount=42\n\n[Paths]\nhome = C:\\brim\n", fp);
    fclose(fp);

    fp = fopen(name, "r");
    CHECK(fp != NULL && parse(fp) == 0);
    fclose(fp);
    CHECK(unlink(name) == 0);
    CHECK(entry_count == 3);
    CHECK(lookup("main", "NAME") && strcmp(lookup("main", "NAME"), "brim") == 0);
    CHECK(lookup("MAIN", "count") && strtol(lookup("MAIN", "count"), NULL, 10) == 42);
    CHECK(lookup("paths", "home") && strcmp(lookup("paths", "home"), "C:\\brim") == 0);
    CHECK(lookup("paths", "missing") == NULL);

    /* C99 snprintf: the length the whole text needs, the text cut. */
    char small[8];
    int value = atoi("4242");
    CHECK(snprintf(small, sizeof small, "%s=%d", "count", value) == 10);
    CHECK(strcmp(small, "count=4") == 0);
    CHECK(snprintf(NULL, 0, "%d-%d", 10, 200) == 6);
    int need = snprintf(NULL, 0, "[%s]", lookup("paths", "home"));
    char *sized = malloc((size_t)need + 1);
    CHECK(sized && snprintf(sized, (size_t)need + 1, "[%s]", lookup("paths", "home")) == need);
    CHECK(sized && strcmp(sized, "[C:\\brim]") == 0);
    free(sized);
#ifdef _WIN32
    /* The Windows form: -1 and no terminator when it does not fit. */
    char cut[4] = {'w', 'x', 'y', 'z'};
    CHECK(_snprintf(cut, 3, "%d", 123456) == -1 && memcmp(cut, "123z", 4) == 0);
    /* Three digits fill the count exactly: 3 is returned, but no terminator is stored and z stays. */
    CHECK(_snprintf(cut, 3, "%d", 456) == 3 && memcmp(cut, "456z", 4) == 0);
    CHECK(_snprintf(cut, 3, "%d", 12) == 2 && strcmp(cut, "12") == 0);
#endif

    errno = 0;
    CHECK(fopen("no such dir/none.ini", "r") == NULL && errno == ENOENT);

    CHECK(atexit(first_registered) == 0);
    CHECK(atexit(second_registered) == 0);
    return CHECK_DONE("inifile");
}
