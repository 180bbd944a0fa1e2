/* Generic-text names for programs written for multibyte text: each is a
 * function of <mbstring.h> (or, for _tclen, _tccpy and _tccmp, a one-
 * character function of the multibyte family) under another name, and
 * brimrt.dll publishes it as that same function. The names with n count
 * bytes (they are the _mbsnb functions); those with nc count characters
 * (the _mbsn functions). */
#ifndef _TCHAR_H_INCLUDED
#define _TCHAR_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>
#include <mbstring.h>

/* Fixes generic text to byte-sized characters and declares its functions over unsigned char, so
   bytes from 0x80 up keep positive values when they are tested or joined into a character. _TCHAR
   itself is plain char, so its arrays need a cast when passed to these functions. Single
   characters travel as unsigned int, which has room for both bytes of a double-byte character. A
   scan reads with _tcsnextc and moves with _tcsinc or _tcsdec, because plain pointer arithmetic
   can land inside a character. */
typedef char _TCHAR;
typedef signed char _TSCHAR;
typedef unsigned char _TUCHAR;
typedef unsigned char _TXCHAR;
typedef unsigned int _TINT;
/* The literal is left as it is, with no L prefix: _T("ab") is 3 bytes of char. */
#define _T(x) x
#define _TEXT(x) x

_BRT_BEGIN
_BRT_API(unsigned char *, _tcschr, (const unsigned char *s, unsigned int ch));
/* Counts characters, so it cannot size a buffer: one single-byte and one double-byte character
   give 2 but occupy 4 bytes with the NUL. */
_BRT_API(size_t, _tcsclen, (const unsigned char *s));
_BRT_API(int, _tcscmp, (const unsigned char *a, const unsigned char *b));
_BRT_API(int, _tcscoll, (const unsigned char *a, const unsigned char *b));
/* Needs start because a trail byte can have the value of a lead byte, so the bytes just before p
   do not settle where the previous character begins. */
_BRT_API(unsigned char *, _tcsdec, (const unsigned char *start, const unsigned char *p));
_BRT_API(int, _tcsicmp, (const unsigned char *a, const unsigned char *b));
_BRT_API(int, _tcsicoll, (const unsigned char *a, const unsigned char *b));
_BRT_API(unsigned char *, _tcsinc, (const unsigned char *p));
_BRT_API(unsigned char *, _tcslwr, (unsigned char *s));
/* Takes characters and returns bytes; _tcsnccnt goes the other way. For a single-byte character
   followed by a double-byte one, 2 here gives 3, and 3 there gives 2. */
_BRT_API(size_t, _tcsnbcnt, (const unsigned char *s, size_t n));
_BRT_API(unsigned char *, _tcsncat, (unsigned char *dst, const unsigned char *src, size_t n));
/* n counts characters, so n = 3 can append 6 bytes and a terminator; _tcsncat with the same n
   appends at most 3 bytes before it. */
_BRT_API(unsigned char *, _tcsnccat, (unsigned char *dst, const unsigned char *src, size_t n));
_BRT_API(int, _tcsnccmp, (const unsigned char *a, const unsigned char *b, size_t n));
_BRT_API(size_t, _tcsnccnt, (const unsigned char *s, size_t n));
_BRT_API(int, _tcsnccoll, (const unsigned char *a, const unsigned char *b, size_t n));
_BRT_API(unsigned char *, _tcsnccpy, (unsigned char *dst, const unsigned char *src, size_t n));
_BRT_API(int, _tcsncicmp, (const unsigned char *a, const unsigned char *b, size_t n));
_BRT_API(int, _tcsncicoll, (const unsigned char *a, const unsigned char *b, size_t n));
_BRT_API(int, _tcsncmp, (const unsigned char *a, const unsigned char *b, size_t n));
_BRT_API(int, _tcsncoll, (const unsigned char *a, const unsigned char *b, size_t n));
_BRT_API(unsigned char *, _tcsncpy, (unsigned char *dst, const unsigned char *src, size_t n));
_BRT_API(unsigned char *, _tcsncset, (unsigned char *s, unsigned int ch, size_t n));
/* Reads the character without moving p. A lead byte 0x81 with trail byte 0x40 gives 0x8140. */
_BRT_API(unsigned int, _tcsnextc, (const unsigned char *p));
_BRT_API(int, _tcsnicmp, (const unsigned char *a, const unsigned char *b, size_t n));
_BRT_API(int, _tcsnicoll, (const unsigned char *a, const unsigned char *b, size_t n));
_BRT_API(unsigned char *, _tcsninc, (const unsigned char *p, size_t n));
_BRT_API(unsigned char *, _tcsnset, (unsigned char *s, unsigned int ch, size_t n));
_BRT_API(unsigned char *, _tcspbrk, (const unsigned char *s, const unsigned char *set));
_BRT_API(unsigned char *, _tcsrchr, (const unsigned char *s, unsigned int ch));
_BRT_API(unsigned char *, _tcsrev, (unsigned char *s));
_BRT_API(unsigned char *, _tcsset, (unsigned char *s, unsigned int ch));
_BRT_API(size_t, _tcsspn, (const unsigned char *s, const unsigned char *set));
_BRT_API(unsigned char *, _tcsspnp, (const unsigned char *s, const unsigned char *set));
_BRT_API(unsigned char *, _tcsstr, (const unsigned char *s, const unsigned char *sub));
_BRT_API(unsigned char *, _tcstok, (unsigned char *s, const unsigned char *delims));
_BRT_API(unsigned char *, _tcsupr, (unsigned char *s));

/* One character */
_BRT_API(size_t, _tclen, (const unsigned char *s));
/* Copies one or two bytes and adds no terminator. */
_BRT_API(void, _tccpy, (unsigned char *dst, const unsigned char *src));
/* Looks at the first character of each side only, so "abc" and "axy" compare equal. */
_BRT_API(int, _tccmp, (const unsigned char *a, const unsigned char *b));
_BRT_END

#include <_brt_end.h>
#endif
