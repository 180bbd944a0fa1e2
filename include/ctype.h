#ifndef _CTYPE_H_INCLUDED
#define _CTYPE_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>

#ifndef EOF
#define EOF (-1)
#endif

_BRT_BEGIN
/* The class bits of EOF (entry 0) and of each byte b (entry b + 1):
 * 0x01 control, 0x02 white space, 0x04 punctuation, 0x08 printable,
 * 0x10 hexadecimal digit, 0x20 decimal digit, 0x40 upper case,
 * 0x80 lower case. Only the "C" locale exists, so no byte above 0x7F
 * belongs to any class. */
extern _BRT_IMPORT const unsigned char _IsTable[257] _BRT_VAR(_IsTable);

/* The tests take EOF or a value 0 to 255 and return nonzero for true. */
_BRT_API(int, isalnum, (int c));
_BRT_API(int, isalpha, (int c));
_BRT_API(int, iscntrl, (int c));
_BRT_API(int, isdigit, (int c));
_BRT_API(int, isgraph, (int c));
_BRT_API(int, islower, (int c));
_BRT_API(int, isprint, (int c));
_BRT_API(int, ispunct, (int c));
_BRT_API(int, isspace, (int c));
_BRT_API(int, isupper, (int c));
_BRT_API(int, isxdigit, (int c));
_BRT_API(int, isascii, (int c));
_BRT_API(int, __isascii, (int c));

/* Case mapping of the ASCII letters; any other int comes back unchanged. */
_BRT_API(int, toupper, (int c));
_BRT_API(int, _toupper, (int c));
_BRT_API(int, tolower, (int c));
_BRT_API(int, _tolower, (int c));
_BRT_END

/* Each test as one table look-up. The argument is evaluated once, as for
 * the functions, which stay exported (take the address, or write the name
 * in parentheses, to call them). The index is taken as a byte so that no
 * argument reads outside the table: a negative plain char gets the classes
 * of its byte (none, above 0x7F); ints beyond a byte are outside the
 * domain of the macros, while the functions answer 0 for them. */
#ifndef __cplusplus
#define _IsClass(c)  (_IsTable[(unsigned char)((c) + 1)])
#define isalnum(c)   (_IsClass(c) & 0xE0)
#define isalpha(c)   (_IsClass(c) & 0xC0)
#define iscntrl(c)   (_IsClass(c) & 0x01)
#define isdigit(c)   (_IsClass(c) & 0x20)
#define isgraph(c)   ((_IsClass(c) & 0x0A) == 0x08)
#define islower(c)   (_IsClass(c) & 0x80)
#define isprint(c)   (_IsClass(c) & 0x08)
#define ispunct(c)   (_IsClass(c) & 0x04)
#define isspace(c)   (_IsClass(c) & 0x02)
#define isupper(c)   (_IsClass(c) & 0x40)
#define isxdigit(c)  (_IsClass(c) & 0x10)
#define isascii(c)   ((unsigned int)(c) <= 0x7F)
#define __isascii(c) ((unsigned int)(c) <= 0x7F)
#endif

_BRT_BEGIN
/* Space or tab (a function of the SDK's static library). */
_BRT_SDK(int, isblank, (int));
_BRT_END

#include <_brt_end.h>
#endif
