/* Japanese text in code page 932 (Shift-JIS), whatever the current
 * multibyte code page is. A character code is (lead << 8) | trail for a
 * double-byte character and the byte value otherwise. */
#ifndef _JSTRING_H_INCLUDED
#define _JSTRING_H_INCLUDED
#include <_brt.h>

_BRT_BEGIN
/* Case of the full-width Latin letters; the result is the low 16 bits
 * of the argument, converted or not. */
_BRT_API(unsigned int, jtoupper, (unsigned int ch));
_BRT_API(unsigned int, jtolower, (unsigned int ch));
_BRT_END

#endif
