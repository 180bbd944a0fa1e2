// The multibyte string functions of brimrt.dll, through their exported
// names.
#pragma once
#include <cstddef>
#include "brt_nls.h"
#include "brt_string.h"

extern "C" {
// What counts as one character depends on the code page in force at the call. A test that switches
// it keeps a code_page_scope alive around these calls and checks its ok first.
unsigned char *_mbsinc_(const unsigned char *p);
// The start of the string is needed because a trail byte can have the same value as a lead byte or
// a single-byte character, so the byte before p does not tell by itself where the previous
// character begins.
unsigned char *_mbsdec_(const unsigned char *start, const unsigned char *p);
unsigned char *_mbsninc_(const unsigned char *p, size_t n);
unsigned char *__mbsninc_(const unsigned char *p, size_t n);
// A double-byte character comes back as one value with the lead byte high: the bytes 0x82 0xA0
// give 0x82A0 where they form one character. The ch parameters below take the same form.
unsigned int _mbsnextc_(const unsigned char *p);
size_t _mbslen_(const unsigned char *s);
size_t __mbslen_(const unsigned char *s);
// Turns a character count into a byte count; _mbsnccnt_ goes the other way. For a double-byte
// character followed by two single-byte ones, n = 2 gives 3 here and n = 3 gives 2 there.
size_t _mbsnbcnt_(const unsigned char *s, size_t n);
size_t _mbsnccnt_(const unsigned char *s, size_t n);
unsigned char *_mbschr_(const unsigned char *s, unsigned int ch);
unsigned char *_mbsrchr_(const unsigned char *s, unsigned int ch);
unsigned char *_mbsstr_(const unsigned char *s, const unsigned char *sub);
size_t _mbsspn_(const unsigned char *s, const unsigned char *set);
size_t _mbscspn_(const unsigned char *s, const unsigned char *set);
unsigned char *_mbsspnp_(const unsigned char *s, const unsigned char *set);
unsigned char *_mbspbrk_(const unsigned char *s, const unsigned char *set);
// Pass the string on the first call and null to continue. The thread block in brt_core.h has
// separate fields for the near and far scans, mbstok_pos and fmbstok_pos.
unsigned char *_mbstok_(unsigned char *s, const unsigned char *delims);
int _mbscmp_(const unsigned char *a, const unsigned char *b);
int _mbsicmp_(const unsigned char *a, const unsigned char *b);
int _mbsncmp_(const unsigned char *a, const unsigned char *b, size_t n);
int _mbsnicmp_(const unsigned char *a, const unsigned char *b, size_t n);
// In the nb forms n counts bytes; in the plain n forms it counts characters.
int _mbsnbcmp_(const unsigned char *a, const unsigned char *b, size_t n);
int _mbsnbicmp_(const unsigned char *a, const unsigned char *b, size_t n);
unsigned char *_mbscpy_(unsigned char *dst, const unsigned char *src);
unsigned char *_mbscat_(unsigned char *dst, const unsigned char *src);
unsigned char *_mbsdup_(const unsigned char *s);
unsigned char *_mbsncat_(unsigned char *dst, const unsigned char *src, size_t n);
unsigned char *_mbsnbcat_(unsigned char *dst, const unsigned char *src, size_t n);
// Here n is in characters, so a double-byte string can fill 2 * n bytes of dst; _mbsnbcpy_ limits
// the bytes instead.
unsigned char *_mbsncpy_(unsigned char *dst, const unsigned char *src, size_t n);
unsigned char *_mbsnbcpy_(unsigned char *dst, const unsigned char *src, size_t n);
unsigned char *_mbsset_(unsigned char *s, unsigned int ch);
unsigned char *_mbsnset_(unsigned char *s, unsigned int ch, size_t n);
unsigned char *_mbsnbset_(unsigned char *s, unsigned int ch, size_t n);
unsigned char *_mbsrev_(unsigned char *s);
unsigned char *_mbsupr_(unsigned char *s);
unsigned char *_mbslwr_(unsigned char *s);
brt_far _fmbsinc_(brt_far p);
brt_far _fmbsdec_(brt_far start, brt_far p);
brt_far _fmbsninc_(brt_far p, size_t n);
brt_far __fmbsninc_(brt_far p, size_t n);
unsigned int _fmbsnextc_(brt_far p);
size_t _fmbslen_(brt_far s);
size_t __fmbslen_(brt_far s);
size_t _fmbsnbcnt_(brt_far s, size_t n);
size_t _fmbsnccnt_(brt_far s, size_t n);
brt_far _fmbschr_(brt_far s, unsigned int ch);
brt_far _fmbsrchr_(brt_far s, unsigned int ch);
brt_far _fmbsstr_(brt_far s, brt_far sub);
size_t _fmbsspn_(brt_far s, brt_far set);
size_t _fmbscspn_(brt_far s, brt_far set);
brt_far _fmbsspnp_(brt_far s, brt_far set);
brt_far _fmbspbrk_(brt_far s, brt_far set);
brt_far _fmbstok_(brt_far s, brt_far delims);
int _fmbscmp_(brt_far a, brt_far b);
int _fmbsicmp_(brt_far a, brt_far b);
int _fmbsncmp_(brt_far a, brt_far b, size_t n);
int _fmbsnicmp_(brt_far a, brt_far b, size_t n);
int _fmbsnbcmp_(brt_far a, brt_far b, size_t n);
int _fmbsnbicmp_(brt_far a, brt_far b, size_t n);
brt_far _fmbscpy_(brt_far dst, brt_far src);
brt_far _fmbscat_(brt_far dst, brt_far src);
brt_far _fmbsdup_(brt_far s);
brt_far _fmbsncat_(brt_far dst, brt_far src, size_t n);
brt_far _fmbsnbcat_(brt_far dst, brt_far src, size_t n);
brt_far _fmbsncpy_(brt_far dst, brt_far src, size_t n);
brt_far _fmbsnbcpy_(brt_far dst, brt_far src, size_t n);
brt_far _fmbsset_(brt_far s, unsigned int ch);
// Counts characters, while _fmbsnbset_ below counts bytes; the two differ as soon as a character
// takes two bytes.
brt_far _fmbsnset_(brt_far s, unsigned int ch, size_t n);
brt_far _fmbsnbset_(brt_far s, unsigned int ch, size_t n);
brt_far _fmbsrev_(brt_far s);
brt_far _fmbsupr_(brt_far s);
brt_far _fmbslwr_(brt_far s);
}
