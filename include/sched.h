/* Giving up the processor (a function of the SDK's static library). */
#ifndef _SCHED_H_INCLUDED
#define _SCHED_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>

_BRT_BEGIN
_BRT_SDK(int, sched_yield, (void));
_BRT_END

#include <_brt_end.h>
#endif
