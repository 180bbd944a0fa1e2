/* Share flags of sopen and _wsopen. */
#ifndef _SHARE_H_INCLUDED
#define _SHARE_H_INCLUDED

#define SHARE_COMPAT     0x00  /* others may read when this open is read only */
#define SHARE_DENY_ALL   0x10  /* others may neither read nor write */
#define SHARE_DENY_WRITE 0x20  /* others may read */
#define SHARE_DENY_READ  0x30  /* others may write */
#define SHARE_DENY_NONE  0x40  /* others may read and write */

#define SH_COMPAT  SHARE_COMPAT
#define SH_DENYRW  SHARE_DENY_ALL
#define SH_DENYWR  SHARE_DENY_WRITE
#define SH_DENYRD  SHARE_DENY_READ
#define SH_DENYNO  SHARE_DENY_NONE

#define _SH_COMPAT SH_COMPAT
#define _SH_DENYRW SH_DENYRW
#define _SH_DENYWR SH_DENYWR
#define _SH_DENYRD SH_DENYRD
#define _SH_DENYNO SH_DENYNO

#endif
