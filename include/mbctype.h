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
#include <_brt_begin.h>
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

/* Byte types: _mbbtype classifies byte c given the type of the byte
 * before it (_MBC_LEAD makes c a candidate trail byte); _mbsbtype gives
 * the type of s[n] read from the start of s, or _MBC_ILLEGAL when a NUL
 * comes at or before it. */
_BRT_API(int, _mbbtype, (unsigned char c, int previous_type));
_BRT_API(int, _mbsbtype, (const unsigned char *s, size_t n));
_BRT_API(int, _fmbsbtype, (_far_ptr s, size_t n));

/* One multibyte character. A character code is (lead << 8) | trail for a
 * double-byte character and the byte value otherwise. */
/* 1 at a NUL, 2 at a lead byte cut off by the NUL after it, else 0. */
_BRT_API(int, _mbterm, (const unsigned char *s));
_BRT_API(int, _fmbterm, (_far_ptr s));
/* 2 at a lead byte, else 1. */
_BRT_API(size_t, _mbclen, (const unsigned char *s));
_BRT_API(size_t, _fmbclen, (_far_ptr s));
/* Copies one character (no terminator). */
_BRT_API(void, _mbccpy, (unsigned char *dst, const unsigned char *src));
_BRT_API(void, _fmbccpy, (_far_ptr dst, _far_ptr src));
/* Compare one character, exactly or ignoring case. */
_BRT_API(int, _mbccmp, (const unsigned char *a, const unsigned char *b));
_BRT_API(int, _fmbccmp, (_far_ptr a, _far_ptr b));
_BRT_API(int, _mbcicmp, (const unsigned char *a, const unsigned char *b));
_BRT_API(int, _fmbcicmp, (_far_ptr a, _far_ptr b));
/* The code of the character at s; the bytes of code c stored at s (no
 * terminator), returning s. */
_BRT_API(unsigned int, _mbptov, (const unsigned char *s));
_BRT_API(unsigned int, _fmbptov, (_far_ptr s));
_BRT_API(unsigned char *, _mbvtop, (unsigned int c, unsigned char *s));
_BRT_API(_far_ptr, _fmbvtop, (unsigned int c, _far_ptr s));
/* Reads the character at s into *code and returns the position after it
 * (s itself at the terminator; a lead byte cut off by the terminator is
 * removed from the string). */
_BRT_API(unsigned char *, _mbgetcode, (unsigned char *s, unsigned int *code));
_BRT_API(_far_ptr, _fmbgetcode, (_far_ptr s, _far_ptr code));
/* Stores character c and a NUL at s; returns the position after c. */
_BRT_API(unsigned char *, _mbputchar, (unsigned char *s, unsigned int c));
_BRT_API(_far_ptr, _fmbputchar, (_far_ptr s, unsigned int c));

/* Character classes of a character code, from the system's locale
 * information; nonzero for true. The _ismbd names are the same tests. */
_BRT_API(int, _ismbcalnum, (unsigned int c));
_BRT_API(int, _ismbcalpha, (unsigned int c));
_BRT_API(int, _ismbccntrl, (unsigned int c));
_BRT_API(int, _ismbcdigit, (unsigned int c));
_BRT_API(int, _ismbcgraph, (unsigned int c));
_BRT_API(int, _ismbclower, (unsigned int c));
_BRT_API(int, _ismbcprint, (unsigned int c));
_BRT_API(int, _ismbcpunct, (unsigned int c));
_BRT_API(int, _ismbcspace, (unsigned int c));
_BRT_API(int, _ismbcupper, (unsigned int c));
_BRT_API(int, _ismbcxdigit, (unsigned int c));
_BRT_API(int, _ismbdalnum, (unsigned int c));
_BRT_API(int, _ismbdalpha, (unsigned int c));
_BRT_API(int, _ismbdcntrl, (unsigned int c));
_BRT_API(int, _ismbddigit, (unsigned int c));
_BRT_API(int, _ismbdgraph, (unsigned int c));
_BRT_API(int, _ismbdlower, (unsigned int c));
_BRT_API(int, _ismbdprint, (unsigned int c));
_BRT_API(int, _ismbdpunct, (unsigned int c));
_BRT_API(int, _ismbdspace, (unsigned int c));
_BRT_API(int, _ismbdupper, (unsigned int c));
_BRT_API(int, _ismbdxdigit, (unsigned int c));
/* 1 for the double-byte symbols 0x8141 to 0x81AC (but 0x817F) of code
 * page 932, else 0. */
_BRT_API(int, _ismbcsymbol, (unsigned int c));
/* 1 when c is a valid character of the current code page. */
_BRT_API(int, _ismbclegal, (unsigned int c));
_BRT_API(unsigned int, _mbctoupper, (unsigned int c));
_BRT_API(unsigned int, _mbctolower, (unsigned int c));
/* The message language: 0 English, 1 Japanese (from BLANG, else 1 when
 * the OEM code page is 932). */
_BRT_API(unsigned char, BResLanguage, (void));
_BRT_END

#include <_brt_end.h>
#endif
