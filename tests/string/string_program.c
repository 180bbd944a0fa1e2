/* A C program on brimrt's own headers: far pointers built with MK_FP and
 * _FP_NEAR and passed by value, the twin names, heap copies freed with
 * free, and the calls the compiler makes on its own for block copies.
 * Prints each failed check and exits with their number. */
#include <far.h>
#include <stdlib.h>
#include <string.h>

__declspec(dllimport) int __stdcall WriteFile(void *, const void *, unsigned long, unsigned long *, void *);
__declspec(dllimport) void *__stdcall GetStdHandle(unsigned long);

static int failures;

static void check(int ok, const char *what) {
    unsigned long n;
    if (ok) return;
    ++failures;
    WriteFile(GetStdHandle((unsigned long)-11), what, strlen(what), &n, 0);
    WriteFile(GetStdHandle((unsigned long)-11), "\n", 1, &n, 0);
}

struct record {
    char text[40];
    int value;
};

static struct record copy_record(const struct record *r) { return *r; } /* a block copy */

/* Here the compiler calls memcpy itself, by its exported name. */
__attribute__((noinline)) static void copy_text(char *d, const char *s) {
    size_t n = strlen(s);
    memcpy(d, s, n);
    d[n] = 0;
}

int main(void) {
    char buf[32] = "far and near";
    char dst[32];
    _far_ptr s = _FP_NEAR(buf), d = MK_FP(_FP_DS(), dst), hit;

    check(FP_SEG(s) == _FP_DS() && FP_OFF(s) == buf, "_FP_NEAR");
    check(_fstrlen(s) == 12, "_fstrlen");
    d = _fstrcpy(d, s);
    check(FP_OFF(d) == dst && strcmp(dst, buf) == 0, "_fstrcpy");
    hit = _fstrchr(s, 'n');
    check(FP_OFF(hit) == buf + 5 && FP_SEG(hit) == FP_SEG(s), "_fstrchr");
    hit = _fstrchr(s, 'z');
    check(_FP_ISNULL(hit), "_fstrchr null");
    check(_fstricmp(s, _FP_NEAR("FAR AND NEAR")) == 0, "_fstricmp");
    hit = _fstrdup(s);
    check(!_FP_ISNULL(hit) && strcmp((char *)FP_OFF(hit), buf) == 0, "_fstrdup");
    free(FP_OFF(hit));

    check(stricmp("ABC", "abd") == -1 && strcmpi("x", "X") == 0 && _stricmp("a", "B") == -1, "stricmp twins");
    check(wcsicmp(L"Wide", L"wIDE") == 0 && _ustrlen(L"four") == 4, "wide twins");
    {
        char *p = strdup("copy");
        check(p && strcmp(p, "copy") == 0, "strdup");
        free(p);
    }
    {
        struct record r, q;
        size_t n = strlen(buf);
        memset(&r, 0, sizeof r);
        memcpy(r.text, buf, n + 1);
        r.value = 7;
        q = copy_record(&r);
        check(q.value == 7 && strcmp(q.text, buf) == 0, "block copies");
        copy_text(q.text, buf + 4);
        check(strcmp(q.text, "and near") == 0, "compiler's own calls");
    }
    return failures;
}
