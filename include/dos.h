#ifndef _DOS_H_INCLUDED
#define _DOS_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>

/* Segment registers, as segread stores them. */
struct SREGS {
    unsigned short es, cs, ss, ds, fs, gs;
};
typedef struct SREGS segment_register_record;

_BRT_BEGIN
/* Segments and selectors */
/* n bytes from src_segment:src_offset to dst_segment:dst_offset, copied
 * forwards (the areas should not overlap). */
_BRT_API(void, movedata, (unsigned src_segment, unsigned src_offset, unsigned dst_segment,
                          unsigned dst_offset, unsigned n));
_BRT_API(void, segread, (segment_register_record *r));
_BRT_END

#include <_brt_end.h>
#endif
