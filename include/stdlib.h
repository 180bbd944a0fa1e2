#ifndef _STDLIB_H_INCLUDED
#define _STDLIB_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>
#include <errno.h>

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
#define RAND_MAX     32767
#define MB_CUR_MAX   2
#define _MAX_PATH    260

typedef int (__cdecl *onexit_t)(void);

_BRT_BEGIN
/* Memory */
_BRT_API(void *, malloc, (size_t size));
_BRT_API(void *, calloc, (size_t count, size_t size));
_BRT_API(void *, realloc, (void *ptr, size_t size));
_BRT_API(void, free, (void *ptr));

/* Ending the program */
_BRT_API_NORETURN(exit, (int status));
_BRT_API_NORETURN(_exit, (int status));
_BRT_API_NORETURN(abort, (void));
_BRT_API(onexit_t, onexit, (onexit_t routine));

/* Process data */
_BRT_DATA(int, _argc);
_BRT_DATA(char **, _argv);
_BRT_DATA(int, ___Argc);
_BRT_DATA(char **, ___Argv);
_BRT_DATA_PLAIN(char **, environ);
_BRT_DATA(unsigned char, _osmajor);
_BRT_DATA(unsigned char, _osminor);
_BRT_DATA(unsigned short, _osbuild);
_BRT_DATA_PLAIN(int, _fmode);
_BRT_DATA(int, _fileinfo);


/* Integer text conversion */
/* Decimal text to int and long: leading spaces and a sign, then digits;
 * no error is reported and values wrap at 32 bits. */
_BRT_API(int, atoi, (const char *s));
_BRT_API(long, atol, (const char *s));
/* Text in base 2 to 36 (0: a 0x prefix means 16, a leading 0 means 8,
 * otherwise 10). A bad base sets EDOM; a value out of range saturates and
 * sets ERANGE. */
_BRT_API(long, strtol, (const char *s, char **end, int base));
_BRT_API(unsigned long, strtoul, (const char *s, char **end, int base));
/* Digits of value in radix 2 to 36 into buf, which returns; only radix 10
 * shows a minus sign. A buffer of 33 characters takes any value. */
_BRT_API(char *, itoa, (int value, char *buf, int radix));
_BRT_API(char *, _itoa, (int value, char *buf, int radix));
_BRT_API(char *, ltoa, (long value, char *buf, int radix));
_BRT_API(char *, _ltoa, (long value, char *buf, int radix));
_BRT_API(char *, utoa, (unsigned int value, char *buf, int radix));
_BRT_API(char *, ultoa, (unsigned long value, char *buf, int radix));

/* The wide forms, each under two names. Note that _ultoa is the wide form
 * of ltoa (the _u twin of _wltoa), not an unsigned formatter. */
_BRT_API(int, _watoi, (const wchar_t *s));
_BRT_API(int, _uatoi, (const wchar_t *s));
_BRT_API(long, _watol, (const wchar_t *s));
_BRT_API(long, _uatol, (const wchar_t *s));
_BRT_API(long, wcstol, (const wchar_t *s, wchar_t **end, int base));
_BRT_API(long, _ustrtol, (const wchar_t *s, wchar_t **end, int base));
_BRT_API(unsigned long, wcstoul, (const wchar_t *s, wchar_t **end, int base));
_BRT_API(unsigned long, _ustrtoul, (const wchar_t *s, wchar_t **end, int base));
_BRT_API(wchar_t *, _witoa, (int value, wchar_t *buf, int radix));
_BRT_API(wchar_t *, _uitoa, (int value, wchar_t *buf, int radix));
_BRT_API(wchar_t *, _wltoa, (long value, wchar_t *buf, int radix));
_BRT_API(wchar_t *, _ultoa, (long value, wchar_t *buf, int radix));
_BRT_API(wchar_t *, _wutoa, (unsigned int value, wchar_t *buf, int radix));
_BRT_API(wchar_t *, _uutoa, (unsigned int value, wchar_t *buf, int radix));
_BRT_API(wchar_t *, _wultoa, (unsigned long value, wchar_t *buf, int radix));
_BRT_API(wchar_t *, _uultoa, (unsigned long value, wchar_t *buf, int radix));
/* Widens s byte by byte, terminator included, into wbuf (which may start
 * where s starts) and returns wbuf. */
_BRT_API(wchar_t *, _atouni, (wchar_t *wbuf, const char *s));

/* 64-bit integer text: as the 32-bit functions above, with the limits of
 * 64 bits (a buffer of 65 characters takes any value of the formatters).
 * Each is exported under both names of its line. */
_BRT_API(long long, strtoll, (const char *s, char **end, int base));
_BRT_API(long long, _strtoi64, (const char *s, char **end, int base));
_BRT_API(unsigned long long, strtoull, (const char *s, char **end, int base));
_BRT_API(unsigned long long, _strtoui64, (const char *s, char **end, int base));
_BRT_API(long long, atoll, (const char *s));
_BRT_API(long long, _atoi64, (const char *s));
_BRT_API(char *, _i64toa, (long long value, char *buf, int radix));
_BRT_API(char *, lltoa, (long long value, char *buf, int radix));
_BRT_API(char *, _ui64toa, (unsigned long long value, char *buf, int radix));
_BRT_API(char *, ulltoa, (unsigned long long value, char *buf, int radix));
_BRT_API(long long, wcstoll, (const wchar_t *s, wchar_t **end, int base));
_BRT_API(long long, _wcstoi64, (const wchar_t *s, wchar_t **end, int base));
_BRT_API(unsigned long long, wcstoull, (const wchar_t *s, wchar_t **end, int base));
_BRT_API(unsigned long long, _wcstoui64, (const wchar_t *s, wchar_t **end, int base));
_BRT_API(long long, _wtoi64, (const wchar_t *s));
_BRT_API(long long, _wtoll, (const wchar_t *s));
_BRT_API(wchar_t *, _i64tow, (long long value, wchar_t *buf, int radix));
_BRT_API(wchar_t *, _ui64tow, (unsigned long long value, wchar_t *buf, int radix));


/* Multibyte characters of the current code page and 16-bit wide
 * characters. There are no shift states. mblen and mbtowc give the byte
 * count of the character at s (0 at its NUL, or for a null s), or -1 when
 * it is invalid or not complete within n bytes; wctomb stores 1 or 2 bytes
 * (no terminator) and returns their count, or -1. The string forms return
 * the number of wide characters or bytes stored (the terminator, stored
 * when there is room, not counted), or (size_t)-1 when a character does
 * not convert; with a null dst they count the whole string. */
_BRT_API(int, mblen, (const char *s, size_t n));
_BRT_API(int, mbtowc, (wchar_t *pwc, const char *s, size_t n));
_BRT_API(int, wctomb, (char *s, wchar_t wc));
_BRT_API(size_t, mbstowcs, (wchar_t *dst, const char *src, size_t n));
_BRT_API(size_t, wcstombs, (char *dst, const wchar_t *src, size_t n));
_BRT_API(int, _fmblen, (_far_ptr s, size_t n));
_BRT_API(int, _fmbtowc, (_far_ptr pwc, _far_ptr s, size_t n));
_BRT_API(int, _fwctomb, (_far_ptr s, wchar_t wc));
_BRT_API(size_t, _fmbstowcs, (_far_ptr dst, _far_ptr src, size_t n));
_BRT_API(size_t, _fwcstombs, (_far_ptr dst, _far_ptr src, size_t n));
/* Environment and command line */
/* The environment: environ and _wenviron hold NAME=value strings (the
 * name runs to the first "=" after its first character, so it may begin
 * with "="). _wenviron is made from environ on the first use of a wide
 * function and kept in step by the mirrored updates (putenv, setenv,
 * _wputenv, _wsetenv); _putenv, _setenv, __wputenv and __wsetenv change
 * their own array only. Lookups ignore letter case. An entry ending in "="
 * and a null value remove the variable. putenv keeps the caller's string
 * itself, which must stay valid. The updates return 0, or -1 for a null
 * entry or name, an entry without "=", or no memory. */
_BRT_DATA(wchar_t **, _wenviron);
_BRT_API(char *, getenv, (const char *name));
_BRT_API(wchar_t *, _wgetenv, (const wchar_t *name));
_BRT_API(int, putenv, (char *entry));
_BRT_API(int, _putenv, (char *entry));
_BRT_API(int, _wputenv, (wchar_t *entry));
_BRT_API(int, __wputenv, (wchar_t *entry));
_BRT_API(int, setenv, (const char *name, const char *value, int overwrite));
_BRT_API(int, _setenv, (const char *name, const char *value, int overwrite));
_BRT_API(int, _wsetenv, (const wchar_t *name, const wchar_t *value, int overwrite));
_BRT_API(int, __wsetenv, (const wchar_t *name, const wchar_t *value, int overwrite));
_BRT_API(int, clearenv, (void));
_BRT_API(void, __create_wide_environment, (void));
/* The command line after the program name and the blanks that follow it:
 * _bgetcmd stores at most len - 1 characters of it and returns its full
 * length; getcmd stores all of it and returns buf. */
_BRT_API(int, _bgetcmd, (char *buf, int len));
_BRT_API(char *, getcmd, (char *buf));
/* The full name of file name: the current directory joined with it when
 * it exists there, else the first directory of variable var (a list
 * separated by ";") that holds it; an empty string when none does. path
 * holds _MAX_PATH characters. */
_BRT_API(void, _searchenv, (const char *name, const char *var, char *path));
_BRT_API(void, _wsearchenv, (const wchar_t *name, const wchar_t *var, wchar_t *path));

/* Sorting, searching, random numbers and small arithmetic */
typedef struct { int quot; int rem; } div_t;
typedef struct { long quot; long rem; } ldiv_t;

/* Comparisons take two element addresses (the key first in the searches)
 * and return a negative, zero or positive value. qsort is not stable. */
_BRT_API(void, qsort, (void *base, size_t n, size_t size, int (*cmp)(const void *, const void *)));
/* An element equal to key in the sorted array, or NULL. */
_BRT_API(void *, bsearch, (const void *key, const void *base, size_t n, size_t size,
                           int (*cmp)(const void *, const void *)));
/* The first element equal to key among *n, or NULL; lsearch instead adds
 * a missing key at the end (the array must have room), counts it in *n
 * and returns the new element. */
_BRT_API(void *, lfind, (const void *key, const void *base, unsigned *n, unsigned size,
                         int (*cmp)(const void *, const void *)));
_BRT_API(void *, lsearch, (const void *key, void *base, unsigned *n, unsigned size,
                           int (*cmp)(const void *, const void *)));
/* 0 to RAND_MAX; each thread has its own sequence, starting as if
 * srand(1) had been called. */
_BRT_API(int, rand, (void));
_BRT_API(void, srand, (unsigned seed));
/* The most negative value is its own magnitude. */
_BRT_API(int, abs, (int v));
_BRT_API(long, labs, (long v));
/* Quotient truncated toward zero, remainder with the sign of num. */
_BRT_API(div_t, div, (int num, int den));
_BRT_API(ldiv_t, ldiv, (long num, long den));
/* Signed comparisons; a program that has min or max macros of its own
 * keeps them. */
#ifndef min
_BRT_API(int, min, (int a, int b));
#endif
#ifndef max
_BRT_API(int, max, (int a, int b));
#endif
/* 32-bit rotations by shift modulo 32. */
_BRT_API(unsigned, _rotl, (unsigned value, int shift));
_BRT_API(unsigned, _rotr, (unsigned value, int shift));
_BRT_API(unsigned long, _lrotl, (unsigned long value, int shift));
_BRT_API(unsigned long, _lrotr, (unsigned long value, int shift));
/* The n / 2 byte pairs of src into dst, each pair swapped; an odd last
 * byte is not copied. */
_BRT_API(void, swab, (char *src, char *dst, int n));

/* Floating-point text: the hooks of the floating-point text component and
 * the helpers it calls are declared in <fptext.h>. */

/* Runs a command line through the command interpreter (ComSpec, else
 * CMD.EXE) and returns its exit code; system(NULL) returns 1. */
_BRT_API(int, system, (const char *command));
_BRT_API(int, _wsystem, (const wchar_t *command));

/* Text to floating point, correctly rounded (half to even), from the
 * SDK's static library under these plain names: spaces, a sign, then a
 * decimal number with an optional exponent, a hexadecimal one (0x1.8p3),
 * inf, infinity or nan (with an optional parenthesised tail), in either
 * case. *end gets the first character not used (s when there is no
 * number). Overflow gives HUGE_VAL with its sign, underflow zero or a
 * subnormal, both setting errno to ERANGE. The first 800 significant
 * digits are read exactly and later ones only as zero or not, which
 * decides every double and float. long double is the x87 80-bit form. */
#ifndef HUGE_VAL
#define HUGE_VAL __builtin_huge_val()
#endif
double __cdecl strtod(const char *s, char **end);
float __cdecl strtof(const char *s, char **end);
long double __cdecl strtold(const char *s, char **end);
double __cdecl atof(const char *s);

_BRT_END

#define __argc _argc
#define __argv _argv
/* C99 additions of the SDK's static library, and the names Windows
 * programs use. atexit routines run at exit, last registered first;
 * _Exit ends the program as _exit does. */
typedef struct { long long quot; long long rem; } lldiv_t;
_BRT_BEGIN
_BRT_SDK(int, atexit, (void (__cdecl *)(void)));
_BRT_ALIAS(__attribute__((noreturn)) void, _Exit, _exit, (int));
_BRT_SDK(long long, llabs, (long long));
_BRT_SDK(lldiv_t, lldiv, (long long, long long));
_BRT_END
#define _environ environ

#include <_brt_end.h>
#endif
