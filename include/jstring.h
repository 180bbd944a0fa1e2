/* Japanese text in code page 932 (Shift-JIS), whatever the current
 * multibyte code page is. A character code is (lead << 8) | trail for a
 * double-byte character and the byte value otherwise.
 *
 * The string functions read text one character at a time: a lead byte
 * and the byte after it make one character, and a lead byte cut off by
 * the terminating NUL ends the string just as the NUL does. The _f forms
 * take far pointers (far.h) and otherwise behave as the near forms. */
#ifndef _JSTRING_H_INCLUDED
#define _JSTRING_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>

_BRT_BEGIN
/* Byte classes of Shift-JIS: entry 0 is EOF, entry c + 1 the byte c;
 * 0x01 half-width katakana letter, 0x02 half-width katakana punctuation,
 * 0x04 lead byte, 0x08 trail byte. */
extern _BRT_IMPORT const unsigned char _IsKTable[257] _BRT_VAR(_IsKTable);

/* Code conversions. JIS X 0208 and Shift-JIS give 0 for a code that is
 * not valid; the kana and width conversions give back what they do not
 * convert. The _mbc forms return 16-bit codes. */
_BRT_API(unsigned int, jistojms, (unsigned int ch));
_BRT_API(unsigned int, jmstojis, (unsigned int ch));
_BRT_API(unsigned int, jtohira, (unsigned int ch));
_BRT_API(unsigned int, jtokata, (unsigned int ch));
_BRT_API(unsigned int, hantozen, (unsigned int ch));
_BRT_API(unsigned int, zentohan, (unsigned int ch));
_BRT_API(unsigned int, _mbcjistojms, (unsigned int ch));
_BRT_API(unsigned int, _mbcjmstojis, (unsigned int ch));
_BRT_API(unsigned int, _mbctohira, (unsigned int ch));
_BRT_API(unsigned int, _mbctokata, (unsigned int ch));
/* Case of the full-width Latin letters; the result is the low 16 bits
 * of the argument, converted or not. */
_BRT_API(unsigned int, jtoupper, (unsigned int ch));
_BRT_API(unsigned int, jtolower, (unsigned int ch));

/* Classification: 1 or 0 (the _ismbb forms: nonzero for true). */
_BRT_API(int, jiszen, (unsigned int ch));
_BRT_API(int, jisupper, (unsigned int ch));
_BRT_API(int, jislower, (unsigned int ch));
_BRT_API(int, jisalpha, (unsigned int ch));
_BRT_API(int, jisdigit, (unsigned int ch));
_BRT_API(int, jisspace, (unsigned int ch));
_BRT_API(int, jishira, (unsigned int ch));
_BRT_API(int, jiskana, (unsigned int ch));
_BRT_API(int, jiskigou, (unsigned int ch));
_BRT_API(int, jisl0, (unsigned int ch));
_BRT_API(int, jisl1, (unsigned int ch));
_BRT_API(int, jisl2, (unsigned int ch));
_BRT_API(int, jisprint, (unsigned int ch));
_BRT_API(int, _ismbchira, (unsigned int ch));
_BRT_API(int, _ismbckata, (unsigned int ch));
_BRT_API(int, _ismbcl0, (unsigned int ch));
_BRT_API(int, _ismbcl1, (unsigned int ch));
_BRT_API(int, _ismbcl2, (unsigned int ch));
_BRT_API(int, _ismbbkalpha, (unsigned int ch));
_BRT_API(int, _ismbbkpunct, (unsigned int ch));
_BRT_API(int, _ismbbkana, (unsigned int ch));

/* Byte types: 0 single byte, 1 lead byte, 2 trail byte, -1 illegal.
 * jgetmoji and jputmoji read and write one character. */
_BRT_API(int, chkctype, (unsigned char ch, int previous_type));
_BRT_API(int, nthctype, (const unsigned char *s, size_t n));
_BRT_API(unsigned char *, jgetmoji, (const unsigned char *s, unsigned short *code));
_BRT_API(unsigned char *, jputmoji, (unsigned char *s, unsigned int code));
_BRT_API(size_t, mtob, (const unsigned char *s, size_t chars));
_BRT_API(size_t, btom, (const unsigned char *s, size_t bytes));
_BRT_API(unsigned char *, jstradv, (const unsigned char *s, size_t chars));

/* The string family, character by character */
_BRT_API(size_t, jstrlen, (const unsigned char *s));
_BRT_API(int, jstrcmp, (const unsigned char *a, const unsigned char *b));
_BRT_API(int, jstrncmp, (const unsigned char *a, const unsigned char *b, size_t n));
_BRT_API(int, jstricmp, (const unsigned char *a, const unsigned char *b));
_BRT_API(int, jstrnicmp, (const unsigned char *a, const unsigned char *b, size_t n));
_BRT_API(unsigned char *, jstrchr, (const unsigned char *s, unsigned int ch));
_BRT_API(unsigned char *, jstrrchr, (const unsigned char *s, unsigned int ch));
_BRT_API(unsigned char *, jstrstr, (const unsigned char *s, const unsigned char *sub));
_BRT_API(size_t, jstrspn, (const unsigned char *s, const unsigned char *set));
_BRT_API(size_t, jstrcspn, (const unsigned char *s, const unsigned char *set));
_BRT_API(unsigned char *, jstrskip, (const unsigned char *s, const unsigned char *set));
_BRT_API(unsigned char *, jstrmatch, (const unsigned char *s, const unsigned char *set));
/* One position for the whole process, not per thread. */
_BRT_API(unsigned char *, jstrtok, (unsigned char *s, const unsigned char *delimiters));
_BRT_API(unsigned char *, jstrcat, (unsigned char *dst, const unsigned char *src));
_BRT_API(unsigned char *, jstrncat, (unsigned char *dst, const unsigned char *src, size_t n));
_BRT_API(unsigned char *, jstrncpy, (unsigned char *dst, const unsigned char *src, size_t n));
_BRT_API(unsigned char *, jstrset, (unsigned char *s, unsigned int ch));
_BRT_API(unsigned char *, jstrnset, (unsigned char *s, unsigned int ch, size_t n));
_BRT_API(unsigned char *, jstrrev, (unsigned char *s));
_BRT_API(unsigned char *, jstrupr, (unsigned char *s));
_BRT_API(unsigned char *, jstrlwr, (unsigned char *s));

/* The Japanese message (Shift-JIS) of an errno value; message 0 for a
 * value outside 0 to 15. */
_BRT_API(char *, jstrerror, (int errnum));
/* Writes prefix, ": " (both only for a non-empty prefix), the Japanese
 * message of errno and a line feed to standard error. */
_BRT_API(void, jperror, (const char *prefix));

/* Far forms */
_BRT_API(int, _fnthctype, (_far_ptr s, size_t n));
_BRT_API(_far_ptr, _fjgetmoji, (_far_ptr s, _far_ptr code));
_BRT_API(_far_ptr, _fjputmoji, (_far_ptr s, unsigned int code));
_BRT_API(size_t, _fmtob, (_far_ptr s, size_t chars));
_BRT_API(size_t, _fbtom, (_far_ptr s, size_t bytes));
_BRT_API(_far_ptr, _fjstradv, (_far_ptr s, size_t chars));
_BRT_API(size_t, _fjstrlen, (_far_ptr s));
_BRT_API(int, _fjstrcmp, (_far_ptr a, _far_ptr b));
_BRT_API(int, _fjstrncmp, (_far_ptr a, _far_ptr b, size_t n));
_BRT_API(int, _fjstricmp, (_far_ptr a, _far_ptr b));
_BRT_API(int, _fjstrnicmp, (_far_ptr a, _far_ptr b, size_t n));
_BRT_API(_far_ptr, _fjstrchr, (_far_ptr s, unsigned int ch));
_BRT_API(_far_ptr, _fjstrrchr, (_far_ptr s, unsigned int ch));
_BRT_API(_far_ptr, _fjstrstr, (_far_ptr s, _far_ptr sub));
_BRT_API(size_t, _fjstrspn, (_far_ptr s, _far_ptr set));
_BRT_API(size_t, _fjstrcspn, (_far_ptr s, _far_ptr set));
_BRT_API(_far_ptr, _fjstrskip, (_far_ptr s, _far_ptr set));
_BRT_API(_far_ptr, _fjstrmatch, (_far_ptr s, _far_ptr set));
_BRT_API(_far_ptr, _fjstrtok, (_far_ptr s, _far_ptr delimiters));
_BRT_API(_far_ptr, _fjstrcat, (_far_ptr dst, _far_ptr src));
_BRT_API(_far_ptr, _fjstrncat, (_far_ptr dst, _far_ptr src, size_t n));
_BRT_API(_far_ptr, _fjstrncpy, (_far_ptr dst, _far_ptr src, size_t n));
_BRT_API(_far_ptr, _fjstrset, (_far_ptr s, unsigned int ch));
_BRT_API(_far_ptr, _fjstrnset, (_far_ptr s, unsigned int ch, size_t n));
_BRT_API(_far_ptr, _fjstrrev, (_far_ptr s));
_BRT_API(_far_ptr, _fjstrupr, (_far_ptr s));
_BRT_API(_far_ptr, _fjstrlwr, (_far_ptr s));
_BRT_END

#include <_brt_end.h>
#endif
