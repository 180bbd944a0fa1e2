/* Byte strings, wide strings, memory blocks, and their far forms.
 *
 * Everything works in the "C" locale: case folding treats the ASCII
 * letters only and comparisons use the unsigned code values. Wide
 * functions are published under two names each (wcslen and _ustrlen);
 * the _u forms that take one character use only its low 16 bits. */
#ifndef _STRING_H_INCLUDED
#define _STRING_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>


/* Declares the string and memory routines through macros that take a result type, a name and a
   parenthesised parameter list; the brackets keep the list's commas inside one macro argument. The
   byte, wide and far families repeat much the same set, so a change to one signature usually has
   to be matched in its siblings. A second block adds static-library functions and then aliases,
   each of which refers to a function declared in the first block. The tokenisers are the stateful
   part: a scan is spread over several calls, and all but wcstok leave the position to the library. */
_BRT_BEGIN
/* Error texts */
_BRT_API(char *, strerror, (int errnum));
/* No buffer is passed in, so the text lies in storage the library chooses; copy it if it must
   outlast another call. */
_BRT_API(wchar_t *, wcserror, (int errnum));

/* Memory blocks */
_BRT_API(void *, memcpy, (void *dst, const void *src, size_t n));
/* The blocks may overlap here, which memcpy does not allow. Moving 4 bytes of "abcde" up by one
   gives "aabcd", where a plain forward copy could smear the first letter into "aaaaa". */
_BRT_API(void *, memmove, (void *dst, const void *src, size_t n));
/* Only the low byte of c is stored, so filling 16-bit units with c = 1 gives 0x0101 in each, not
   1. */
_BRT_API(void *, memset, (void *dst, int c, size_t n));
/* A zero byte does not end the comparison. Rely on the sign of the result, not on its size. */
_BRT_API(int, memcmp, (const void *a, const void *b, size_t n));
_BRT_API(void *, memchr, (const void *s, int c, size_t n));
/* Copies up to and including the first byte equal to c and returns the place after it in dst, or
   null if n bytes passed without one. With "abc:def", ':' and n = 7 the result is dst + 4. */
_BRT_API(void *, memccpy, (void *dst, const void *src, int c, size_t n));
_BRT_API(int, _memicmp, (const void *a, const void *b, size_t n));
_BRT_API(int, memicmp, (const void *a, const void *b, size_t n));

/* Byte strings: the standard set */
_BRT_API(size_t, strlen, (const char *s));
_BRT_API(char *, strcpy, (char *dst, const char *src));
/* n is both limit and fill length: "abc" with n = 5 stores two zero bytes, but with n = 3 it
   stores no terminator at all. */
_BRT_API(char *, strncpy, (char *dst, const char *src, size_t n));
_BRT_API(char *, strcat, (char *dst, const char *src));
/* n limits what is taken from src and is not the size of dst; a terminator is added on top. "ab"
   plus two characters of "cdef" needs 5 bytes. */
_BRT_API(char *, strncat, (char *dst, const char *src, size_t n));
_BRT_API(int, strcmp, (const char *a, const char *b));
_BRT_API(int, strncmp, (const char *a, const char *b, size_t n));
/* With the "C" locale in force this orders text as strcmp does. */
_BRT_API(int, strcoll, (const char *a, const char *b));
/* Returns the length the full result needs without its NUL; if that is n or more, the contents of
   dst must not be used. */
_BRT_API(size_t, strxfrm, (char *dst, const char *src, size_t n));
/* The terminator counts as part of the string, so searching for 0 gives the end of s rather than
   null. */
_BRT_API(char *, strchr, (const char *s, int c));
_BRT_API(char *, strrchr, (const char *s, int c));
_BRT_API(char *, strstr, (const char *s, const char *sub));
_BRT_API(size_t, strspn, (const char *s, const char *set));
/* Gives the full length when nothing from set occurs, so the result is a valid index into s in
   either case; strpbrk reports the same miss as null. */
_BRT_API(size_t, strcspn, (const char *s, const char *set));
_BRT_API(char *, strpbrk, (const char *s, const char *set));
/* Pass the string first and null afterwards to go on. Each delimiter that ends a token is
   overwritten with NUL, so s must be writable, and runs of delimiters yield no empty tokens:
   ",a,,b" gives "a" and "b". Starting a second string abandons the first scan. */
_BRT_API(char *, strtok, (char *s, const char *delims));

/* Byte strings: extensions */
_BRT_API(int, _stricmp, (const char *a, const char *b));
_BRT_API(int, stricmp, (const char *a, const char *b));
_BRT_API(int, strcmpi, (const char *a, const char *b));
_BRT_API(int, _strnicmp, (const char *a, const char *b, size_t n));
_BRT_API(int, strnicmp, (const char *a, const char *b, size_t n));
/* Works in place and returns s, so a string literal must not be passed. */
_BRT_API(char *, _strlwr, (char *s));
_BRT_API(char *, strlwr, (char *s));
_BRT_API(char *, _strupr, (char *s));
_BRT_API(char *, strupr, (char *s));
/* Swaps single bytes and leaves the terminator where it is; a double-byte character would have its
   halves exchanged, which _tcsrev in <tchar.h> avoids. */
_BRT_API(char *, _strrev, (char *s));
_BRT_API(char *, strrev, (char *s));
_BRT_API(char *, strset, (char *s, int c));
/* Stops at the NUL or after n characters, whichever comes first, so the length of s does not
   change. */
_BRT_API(char *, strnset, (char *s, int c, size_t n));
/* The pointer form of strspn: it gives the first character not in set, or null when there is none. */
_BRT_API(char *, strspnp, (const char *s, const char *set));
/* The copy is allocated, so the caller must check for null and free it. */
_BRT_API(char *, _strdup, (const char *s));
_BRT_API(char *, strdup, (const char *s));

/* Wide strings, each under its wcs and its _ustr name */
_BRT_API(size_t, wcslen, (const wchar_t *s));
/* Counts 16-bit units without the terminator: a result of 3 means 8 bytes of storage. */
_BRT_API(size_t, _ustrlen, (const wchar_t *s));
_BRT_API(wchar_t *, wcscpy, (wchar_t *dst, const wchar_t *src));
_BRT_API(wchar_t *, _ustrcpy, (wchar_t *dst, const wchar_t *src));
_BRT_API(wchar_t *, wcsncpy, (wchar_t *dst, const wchar_t *src, size_t n));
_BRT_API(wchar_t *, _ustrncpy, (wchar_t *dst, const wchar_t *src, size_t n));
_BRT_API(wchar_t *, wcscat, (wchar_t *dst, const wchar_t *src));
_BRT_API(wchar_t *, _ustrcat, (wchar_t *dst, const wchar_t *src));
_BRT_API(wchar_t *, wcsncat, (wchar_t *dst, const wchar_t *src, size_t n));
_BRT_API(wchar_t *, _ustrncat, (wchar_t *dst, const wchar_t *src, size_t n));
_BRT_API(int, wcscmp, (const wchar_t *a, const wchar_t *b));
_BRT_API(int, _ustrcmp, (const wchar_t *a, const wchar_t *b));
_BRT_API(int, wcsncmp, (const wchar_t *a, const wchar_t *b, size_t n));
_BRT_API(int, _ustrncmp, (const wchar_t *a, const wchar_t *b, size_t n));
_BRT_API(int, wcscoll, (const wchar_t *a, const wchar_t *b));
_BRT_API(int, _ustrcoll, (const wchar_t *a, const wchar_t *b));
_BRT_API(size_t, wcsxfrm, (wchar_t *dst, const wchar_t *src, size_t n));
_BRT_API(size_t, _ustrxfrm, (wchar_t *dst, const wchar_t *src, size_t n));
_BRT_API(int, wcsicmp, (const wchar_t *a, const wchar_t *b));
_BRT_API(int, wcscmpi, (const wchar_t *a, const wchar_t *b));
_BRT_API(int, _ustricmp, (const wchar_t *a, const wchar_t *b));
_BRT_API(int, wcsnicmp, (const wchar_t *a, const wchar_t *b, size_t n));
_BRT_API(int, _ustrnicmp, (const wchar_t *a, const wchar_t *b, size_t n));
_BRT_API(wchar_t *, wcschr, (const wchar_t *s, wchar_t c));
/* c is an int here but a wchar_t in wcschr, so the two differ in type when used through function
   pointers. A c of 0x10041 searches for 0x0041. */
_BRT_API(wchar_t *, _ustrchr, (const wchar_t *s, int c));
_BRT_API(wchar_t *, wcsrchr, (const wchar_t *s, wchar_t c));
_BRT_API(wchar_t *, _ustrrchr, (const wchar_t *s, int c));
_BRT_API(wchar_t *, wcsstr, (const wchar_t *s, const wchar_t *sub));
_BRT_API(wchar_t *, _ustrstr, (const wchar_t *s, const wchar_t *sub));
_BRT_API(size_t, wcsspn, (const wchar_t *s, const wchar_t *set));
_BRT_API(size_t, _ustrspn, (const wchar_t *s, const wchar_t *set));
_BRT_API(size_t, wcscspn, (const wchar_t *s, const wchar_t *set));
_BRT_API(size_t, _ustrcspn, (const wchar_t *s, const wchar_t *set));
_BRT_API(wchar_t *, wcspbrk, (const wchar_t *s, const wchar_t *set));
_BRT_API(wchar_t *, _ustrpbrk, (const wchar_t *s, const wchar_t *set));
_BRT_API(wchar_t *, wcsspnp, (const wchar_t *s, const wchar_t *set));
_BRT_API(wchar_t *, _ustrspnp, (const wchar_t *s, const wchar_t *set));
/* The caller keeps the scan position in *position, so several scans can run side by side. */
_BRT_API(wchar_t *, wcstok, (wchar_t *s, const wchar_t *delims, wchar_t **position));
/* Has no position argument, unlike wcstok, so the two cannot be exchanged and scans cannot be
   interleaved. */
_BRT_API(wchar_t *, _ustrtok, (wchar_t *s, const wchar_t *delims));
_BRT_API(wchar_t *, wcslwr, (wchar_t *s));
_BRT_API(wchar_t *, _ustrlwr, (wchar_t *s));
_BRT_API(wchar_t *, wcsupr, (wchar_t *s));
_BRT_API(wchar_t *, _ustrupr, (wchar_t *s));
_BRT_API(wchar_t *, wcsrev, (wchar_t *s));
_BRT_API(wchar_t *, _ustrrev, (wchar_t *s));
_BRT_API(wchar_t *, wcsset, (wchar_t *s, wchar_t c));
_BRT_API(wchar_t *, _ustrset, (wchar_t *s, int c));
_BRT_API(wchar_t *, wcsnset, (wchar_t *s, wchar_t c, size_t n));
/* Takes a wchar_t where _ustrset takes an int, so a wider value is already cut to 16 bits at the
   call. */
_BRT_API(wchar_t *, _ustrnset, (wchar_t *s, wchar_t c, size_t n));
_BRT_API(wchar_t *, wcsdup, (const wchar_t *s));
_BRT_API(wchar_t *, _ustrdup, (const wchar_t *s));

/* Memory in 16-bit units: counts are units, not bytes */
_BRT_API(void *, _wmemcpy, (void *dst, const void *src, size_t n));
/* n = 3 moves 6 bytes; passing a sizeof value would move twice the intended amount. */
_BRT_API(void *, _wmemmove, (void *dst, const void *src, size_t n));
/* Comparing units is not the same as comparing bytes: 0x0100 is above 0x0001 here, while memcmp
   sees the low bytes first on a little-endian machine and orders them the other way. */
_BRT_API(int, _wmemcmp, (const void *a, const void *b, size_t n));
_BRT_API(int, _wmemicmp, (const void *a, const void *b, size_t n));
_BRT_API(void *, _wmemchr, (const void *s, int c, size_t n));
_BRT_API(void *, _wmemccpy, (void *dst, const void *src, int c, size_t n));

/* Far forms (see <far.h> for building far pointers) */
_BRT_API(size_t, _fstrlen, (_far_ptr s));
_BRT_API(_far_ptr, _fstrcpy, (_far_ptr dst, _far_ptr src));
_BRT_API(_far_ptr, _fstrncpy, (_far_ptr dst, _far_ptr src, size_t n));
_BRT_API(_far_ptr, _fstrcat, (_far_ptr dst, _far_ptr src));
_BRT_API(_far_ptr, _fstrncat, (_far_ptr dst, _far_ptr src, size_t n));
_BRT_API(int, _fstrcmp, (_far_ptr a, _far_ptr b));
_BRT_API(int, _fstrncmp, (_far_ptr a, _far_ptr b, size_t n));
_BRT_API(int, _fstricmp, (_far_ptr a, _far_ptr b));
_BRT_API(int, _fstrnicmp, (_far_ptr a, _far_ptr b, size_t n));
_BRT_API(_far_ptr, _fstrchr, (_far_ptr s, int c));
_BRT_API(_far_ptr, _fstrrchr, (_far_ptr s, int c));
_BRT_API(_far_ptr, _fstrstr, (_far_ptr s, _far_ptr sub));
_BRT_API(size_t, _fstrspn, (_far_ptr s, _far_ptr set));
_BRT_API(size_t, _fstrcspn, (_far_ptr s, _far_ptr set));
_BRT_API(_far_ptr, _fstrpbrk, (_far_ptr s, _far_ptr set));
_BRT_API(_far_ptr, _fstrspnp, (_far_ptr s, _far_ptr set));
/* As with strtok there is no position argument, so one scan must finish before the next begins. */
_BRT_API(_far_ptr, _fstrtok, (_far_ptr s, _far_ptr delims));
_BRT_API(_far_ptr, _fstrlwr, (_far_ptr s));
_BRT_API(_far_ptr, _fstrupr, (_far_ptr s));
_BRT_API(_far_ptr, _fstrrev, (_far_ptr s));
_BRT_API(_far_ptr, _fstrset, (_far_ptr s, int c));
_BRT_API(_far_ptr, _fstrnset, (_far_ptr s, int c, size_t n));
_BRT_API(_far_ptr, _fstrdup, (_far_ptr s));
_BRT_API(_far_ptr, _fmemcpy, (_far_ptr dst, _far_ptr src, size_t n));
_BRT_API(_far_ptr, _fmemmove, (_far_ptr dst, _far_ptr src, size_t n));
_BRT_API(_far_ptr, _fmemset, (_far_ptr dst, int c, size_t n));
_BRT_API(int, _fmemcmp, (_far_ptr a, _far_ptr b, size_t n));
_BRT_API(int, _fmemicmp, (_far_ptr a, _far_ptr b, size_t n));
_BRT_API(_far_ptr, _fmemchr, (_far_ptr s, int c, size_t n));
_BRT_API(_far_ptr, _fmemccpy, (_far_ptr dst, _far_ptr src, int c, size_t n));

_BRT_END
/* Additions of the SDK's static library, and the names Windows programs
 * use. strnlen counts at most its limit. */
_BRT_BEGIN
_BRT_SDK(size_t, strnlen, (const char *, size_t));
/* An array of 8 units with no terminator gives 8 for a limit of 8, without a read past its end. */
_BRT_SDK(size_t, wcsnlen, (const wchar_t *, size_t));
/* The new name comes first and the existing function second; the parameter list has to agree with
   that function's declaration above. */
_BRT_ALIAS(char *, _strset, strset, (char *, int));
_BRT_ALIAS(char *, _strnset, strnset, (char *, int, size_t));
_BRT_ALIAS(void *, _memccpy, memccpy, (void *, const void *, int, size_t));
_BRT_ALIAS(wchar_t *, _wcsdup, wcsdup, (const wchar_t *));
_BRT_ALIAS(int, _wcsicmp, wcsicmp, (const wchar_t *, const wchar_t *));
_BRT_ALIAS(int, _wcsnicmp, wcsnicmp, (const wchar_t *, const wchar_t *, size_t));
_BRT_ALIAS(wchar_t *, _wcslwr, wcslwr, (wchar_t *));
_BRT_ALIAS(wchar_t *, _wcsupr, wcsupr, (wchar_t *));
_BRT_ALIAS(wchar_t *, _wcsrev, wcsrev, (wchar_t *));
_BRT_ALIAS(wchar_t *, _wcsset, wcsset, (wchar_t *, wchar_t));
_BRT_ALIAS(wchar_t *, _wcsnset, wcsnset, (wchar_t *, wchar_t, size_t));
_BRT_END

#include <_brt_end.h>
#endif
