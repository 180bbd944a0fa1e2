/* Compiled with the cross compiler's own headers, as a library built
 * elsewhere is: it calls the C library by the plain names and reads the
 * run-time's data through its own declarations. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

extern char **environ;

static int by_length(const void *a, const void *b) {
    return (int)strlen(*(char *const *)a) - (int)strlen(*(char *const *)b);
}

/* The words of text joined shortest first, in a block the caller frees. */
char *foreign_sort_words(const char *text) {
    char *copy = malloc(strlen(text) + 1);
    char *words[16];
    int n = 0;
    memcpy(copy, text, strlen(text) + 1);
    for (char *w = strtok(copy, " "); w && n < 16; w = strtok(NULL, " ")) words[n++] = w;
    qsort(words, (size_t)n, sizeof words[0], by_length);
    char *out = calloc(1, strlen(text) + 2);
    for (int i = 0; i < n; ++i) {
        if (i) strcat(out, " ");
        strcat(out, words[i]);
    }
    free(copy);
    return out;
}

int foreign_environment_size(void) {
    int n = 0;
    while (environ[n]) ++n;
    return n;
}

/* Output through the other headers' stdout and printf. */
int foreign_print(int v) {
    int n = printf("foreign printf %d\n", v);
    fputs("foreign fputs\n", stdout);
    fflush(stdout);
    return n;
}
