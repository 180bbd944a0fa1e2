/* The current multibyte code page and the byte tests that follow it.
 *
 * A multibyte character is one byte, or two bytes when the first is a
 * lead byte of the current code page. __MBCSIsTable holds bit 0x01 for
 * each lead byte (entry 0 is EOF, entry c + 1 the byte c); __IsDBCS is
 * 1 when the code page has lead bytes at all, and every multibyte test
 * checks it first. __932IsTable classifies the bytes of code page 932
 * (Shift-JIS) whatever the current code page is. */
#ifndef _MBCTYPE_H_INCLUDED
#define _MBCTYPE_H_INCLUDED
#include <_brt.h>

#ifndef EOF
#define EOF (-1)
#endif

/* Bits of __932IsTable */
#define _MB932_LEAD     0x01
#define _MB932_TRAIL    0x02
#define _MB932_KANA     0x04 /* half-width katakana letter */
#define _MB932_KANAPUNC 0x08 /* half-width katakana punctuation */

/* _setmbcp arguments besides a code page number */
#define _MB_CP_SBCS 0
#define _MB_CP_OEM  (-2)
#define _MB_CP_ANSI (-3)

/* Byte types of _mbbtype and _mbsbtype */
#define _MBC_SINGLE  0
#define _MBC_LEAD    1
#define _MBC_TRAIL   2
#define _MBC_ILLEGAL (-1)

_BRT_BEGIN
extern _BRT_IMPORT unsigned char __MBCSIsTable[257] _BRT_VAR(__MBCSIsTable);
extern _BRT_IMPORT int __IsDBCS _BRT_VAR(__IsDBCS);
extern _BRT_IMPORT const unsigned char __932IsTable[257] _BRT_VAR(__932IsTable);

/* 0: single-byte mode; -2: the OEM code page; -3 or -1: the ANSI code
 * page; else that code page. 0 on success, -1 when the system does not
 * know the code page (nothing changes then). */
_BRT_API(int, _setmbcp, (int codepage));
/* The current code page while it has lead bytes, else 0. */
_BRT_API(int, _getmbcp, (void));

/* Byte tests: the argument is EOF or a byte value 0 to 255. */
_BRT_API(int, _ismbblead, (int c));
_BRT_API(int, _ismbbtrail, (int c));
_BRT_END

#endif
