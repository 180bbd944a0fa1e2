/* A C program on brimrt's multibyte headers: the _mbs functions and the
 * generic-text names of <tchar.h>, in single-byte mode and in code page
 * 932. Prints each failed check and exits with their number. */
#include <mbstring.h>
#include <stdlib.h>
#include <string.h>
#include <tchar.h>

__declspec(dllimport) int __stdcall WriteFile(void *, const void *, unsigned long, unsigned long *, void *);
__declspec(dllimport) void *__stdcall GetStdHandle(unsigned long);

static int failures;

/* Writes straight to the standard output handle, which is what -11 selects, and counts the failure
   for main's exit code. */
static void check(int ok, const char *what) {
    unsigned long n;
    if (ok) return;
    ++failures;
    WriteFile(GetStdHandle((unsigned long)-11), what, strlen(what), &n, 0);
    WriteFile(GetStdHandle((unsigned long)-11), "\n", 1, &n, 0);
}

int main(void) {
    /* The literal is split because \x41 would otherwise take the following A as another hex digit.
       The six bytes are five characters in code page 932, where 0x83 0x41 is one. */
    unsigned char text[] = "a\x83\x41" "A,b";
    unsigned char buf[16];
    unsigned char *copy;

    check(_mbslen(text) == 6 && _tcsclen(text) == 6, "single-byte length");
    check(_setmbcp(932) == 0 && __IsDBCS == 1, "_setmbcp(932)");
    check(_mbslen(text) == 5, "_mbslen");
    /* The trail byte at index 2 equals 'A', so a bytewise search would stop there instead of at
       index 3. */
    check(_mbschr(text, 'A') == text + 3 && _tcschr(text, 0x8341) == text + 1, "_mbschr, _tcschr");
    check(_tcsinc(text + 1) == text + 3 && _mbsdec(text, text + 3) == text + 1, "_tcsinc, _mbsdec");
    check(_tcsnextc(text + 1) == 0x8341, "_tcsnextc");
    check(_tclen(text + 1) == 2 && _tclen(text) == 1, "_tclen");
    _tccpy(buf, text + 1);
    check(buf[0] == 0x83 && buf[1] == 0x41 && _tccmp(buf, text + 1) == 0 && _tccmp(text, text + 1) < 0,
          "_tccpy, _tccmp");
    memset(buf, '#', sizeof buf);
    /* Two bytes have room for 'a' and only half of the next character; that half must be left out,
       so the '#' survives. */
    _tcsncpy(buf, text, 2);
    check(buf[0] == 'a' && buf[1] == '#', "_tcsncpy keeps characters whole");
    check(_tcsicmp((const unsigned char *)"abc", (const unsigned char *)"ABC") == 0, "_tcsicmp");
    /* _tcstok writes terminators into its string, and text is needed intact for the last check. */
    copy = _mbsdup(text);
    check(copy && _tcstok(copy, (const unsigned char *)",") == copy &&
              _mbscmp(copy, (const unsigned char *)"a\x83\x41" "A") == 0 &&
              _tcstok(NULL, (const unsigned char *)",") == copy + 5 && _tcstok(NULL, (const unsigned char *)",") == NULL,
          "_mbsdup, _tcstok");
    free(copy);
    check(_setmbcp(0) == 0 && _mbslen(text) == 6, "back to single-byte mode");
    return failures;
}
