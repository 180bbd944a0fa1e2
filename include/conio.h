#ifndef _CONIO_H_INCLUDED
#define _CONIO_H_INCLUDED
#include <_brt.h>

_BRT_BEGIN
/* Port input and output: the processor's port instructions. Without port
 * access granted by the system they raise the privileged-instruction
 * fault. The inputs return the value read, zero-extended; the outputs
 * write the low byte, word or doubleword of value and return it. */
_BRT_API(unsigned, inp, (unsigned port));
_BRT_API(unsigned, inpw, (unsigned port));
_BRT_API(unsigned long, inpd, (unsigned port));
_BRT_API(unsigned, outp, (unsigned port, unsigned value));
_BRT_API(unsigned, outpw, (unsigned port, unsigned value));
_BRT_API(unsigned long, outpd, (unsigned port, unsigned long value));
_BRT_END

#endif
