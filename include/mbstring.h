/* Strings of multibyte characters in the current code page (see
 * <mbctype.h>): a character is one byte, or two when the first is a lead
 * byte. Each function steps through its strings by characters and stops
 * at the NUL, or at a lead byte that the NUL cuts off. A character code is
 * (lead << 8) | trail for a double-byte character, else the byte value.
 * The functions with nb in their names count bytes; the other n forms
 * count characters. Case conversion and case-insensitive comparison use
 * the system's conversion for the code page.
 *
 * In a single-byte code page every function gives the result of its
 * byte-string counterpart. The _f forms take and return far pointers (see
 * <far.h>). */
#ifndef _MBSTRING_H_INCLUDED
#define _MBSTRING_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>
#include <mbctype.h>

_BRT_BEGIN
/* Stepping and counting */
_BRT_API(unsigned char *, _mbsinc, (const unsigned char *p));
_BRT_API(unsigned char *, _mbsdec, (const unsigned char *start, const unsigned char *p));
_BRT_API(unsigned char *, _mbsninc, (const unsigned char *p, size_t n));
_BRT_API(unsigned char *, __mbsninc, (const unsigned char *p, size_t n));
_BRT_API(unsigned int, _mbsnextc, (const unsigned char *p));
_BRT_API(size_t, _mbslen, (const unsigned char *s));
_BRT_API(size_t, __mbslen, (const unsigned char *s));
_BRT_API(size_t, _mbsnbcnt, (const unsigned char *s, size_t n));
_BRT_API(size_t, _mbsnccnt, (const unsigned char *s, size_t n));

/* Searching */
_BRT_API(unsigned char *, _mbschr, (const unsigned char *s, unsigned int ch));
_BRT_API(unsigned char *, _mbsrchr, (const unsigned char *s, unsigned int ch));
_BRT_API(unsigned char *, _mbsstr, (const unsigned char *s, const unsigned char *sub));
_BRT_API(size_t, _mbsspn, (const unsigned char *s, const unsigned char *set));
_BRT_API(size_t, _mbscspn, (const unsigned char *s, const unsigned char *set));
_BRT_API(unsigned char *, _mbsspnp, (const unsigned char *s, const unsigned char *set));
_BRT_API(unsigned char *, _mbspbrk, (const unsigned char *s, const unsigned char *set));
_BRT_API(unsigned char *, _mbstok, (unsigned char *s, const unsigned char *delims));

/* Comparing */
_BRT_API(int, _mbscmp, (const unsigned char *a, const unsigned char *b));
_BRT_API(int, _mbsicmp, (const unsigned char *a, const unsigned char *b));
_BRT_API(int, _mbsncmp, (const unsigned char *a, const unsigned char *b, size_t n));
_BRT_API(int, _mbsnicmp, (const unsigned char *a, const unsigned char *b, size_t n));
_BRT_API(int, _mbsnbcmp, (const unsigned char *a, const unsigned char *b, size_t n));
_BRT_API(int, _mbsnbicmp, (const unsigned char *a, const unsigned char *b, size_t n));

/* Copying and joining */
_BRT_API(unsigned char *, _mbscpy, (unsigned char *dst, const unsigned char *src));
_BRT_API(unsigned char *, _mbscat, (unsigned char *dst, const unsigned char *src));
_BRT_API(unsigned char *, _mbsdup, (const unsigned char *s));
_BRT_API(unsigned char *, _mbsncat, (unsigned char *dst, const unsigned char *src, size_t n));
_BRT_API(unsigned char *, _mbsnbcat, (unsigned char *dst, const unsigned char *src, size_t n));
_BRT_API(unsigned char *, _mbsncpy, (unsigned char *dst, const unsigned char *src, size_t n));
_BRT_API(unsigned char *, _mbsnbcpy, (unsigned char *dst, const unsigned char *src, size_t n));

/* Changing strings in place */
_BRT_API(unsigned char *, _mbsset, (unsigned char *s, unsigned int ch));
_BRT_API(unsigned char *, _mbsnset, (unsigned char *s, unsigned int ch, size_t n));
_BRT_API(unsigned char *, _mbsnbset, (unsigned char *s, unsigned int ch, size_t n));
_BRT_API(unsigned char *, _mbsrev, (unsigned char *s));
_BRT_API(unsigned char *, _mbsupr, (unsigned char *s));
_BRT_API(unsigned char *, _mbslwr, (unsigned char *s));

/* Far forms */
_BRT_API(_far_ptr, _fmbsinc, (_far_ptr p));
_BRT_API(_far_ptr, _fmbsdec, (_far_ptr start, _far_ptr p));
_BRT_API(_far_ptr, _fmbsninc, (_far_ptr p, size_t n));
_BRT_API(_far_ptr, __fmbsninc, (_far_ptr p, size_t n));
_BRT_API(unsigned int, _fmbsnextc, (_far_ptr p));
_BRT_API(size_t, _fmbslen, (_far_ptr s));
_BRT_API(size_t, __fmbslen, (_far_ptr s));
_BRT_API(size_t, _fmbsnbcnt, (_far_ptr s, size_t n));
_BRT_API(size_t, _fmbsnccnt, (_far_ptr s, size_t n));
_BRT_API(_far_ptr, _fmbschr, (_far_ptr s, unsigned int ch));
_BRT_API(_far_ptr, _fmbsrchr, (_far_ptr s, unsigned int ch));
_BRT_API(_far_ptr, _fmbsstr, (_far_ptr s, _far_ptr sub));
_BRT_API(size_t, _fmbsspn, (_far_ptr s, _far_ptr set));
_BRT_API(size_t, _fmbscspn, (_far_ptr s, _far_ptr set));
_BRT_API(_far_ptr, _fmbsspnp, (_far_ptr s, _far_ptr set));
_BRT_API(_far_ptr, _fmbspbrk, (_far_ptr s, _far_ptr set));
_BRT_API(_far_ptr, _fmbstok, (_far_ptr s, _far_ptr delims));
_BRT_API(int, _fmbscmp, (_far_ptr a, _far_ptr b));
_BRT_API(int, _fmbsicmp, (_far_ptr a, _far_ptr b));
_BRT_API(int, _fmbsncmp, (_far_ptr a, _far_ptr b, size_t n));
_BRT_API(int, _fmbsnicmp, (_far_ptr a, _far_ptr b, size_t n));
_BRT_API(int, _fmbsnbcmp, (_far_ptr a, _far_ptr b, size_t n));
_BRT_API(int, _fmbsnbicmp, (_far_ptr a, _far_ptr b, size_t n));
_BRT_API(_far_ptr, _fmbscpy, (_far_ptr dst, _far_ptr src));
_BRT_API(_far_ptr, _fmbscat, (_far_ptr dst, _far_ptr src));
/* The copy is in the near heap; the far pointer to it has the data selector. */
_BRT_API(_far_ptr, _fmbsdup, (_far_ptr s));
_BRT_API(_far_ptr, _fmbsncat, (_far_ptr dst, _far_ptr src, size_t n));
_BRT_API(_far_ptr, _fmbsnbcat, (_far_ptr dst, _far_ptr src, size_t n));
_BRT_API(_far_ptr, _fmbsncpy, (_far_ptr dst, _far_ptr src, size_t n));
_BRT_API(_far_ptr, _fmbsnbcpy, (_far_ptr dst, _far_ptr src, size_t n));
_BRT_API(_far_ptr, _fmbsset, (_far_ptr s, unsigned int ch));
_BRT_API(_far_ptr, _fmbsnset, (_far_ptr s, unsigned int ch, size_t n));
_BRT_API(_far_ptr, _fmbsnbset, (_far_ptr s, unsigned int ch, size_t n));
_BRT_API(_far_ptr, _fmbsrev, (_far_ptr s));
_BRT_API(_far_ptr, _fmbsupr, (_far_ptr s));
_BRT_API(_far_ptr, _fmbslwr, (_far_ptr s));
_BRT_END

#include <_brt_end.h>
#endif
