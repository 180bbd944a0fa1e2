/* Modes of locking and _locking (declared in io.h). */
#ifndef _SYS_LOCKING_H_INCLUDED
#define _SYS_LOCKING_H_INCLUDED

#define LOCKING_UNLOCK    0  /* unlock the region */
#define LOCKING_WAIT      1  /* lock, retrying once a second, ten attempts */
#define LOCKING_TRY       2  /* lock, one attempt */
#define LOCKING_READ_WAIT 3  /* as LOCKING_WAIT */
#define LOCKING_READ_TRY  4  /* as LOCKING_TRY */

#define LK_UNLCK  LOCKING_UNLOCK
#define LK_LOCK   LOCKING_WAIT
#define LK_NBLCK  LOCKING_TRY
#define LK_RLCK   LOCKING_READ_WAIT
#define LK_NBRLCK LOCKING_READ_TRY

#define _LK_UNLCK  LK_UNLCK
#define _LK_LOCK   LK_LOCK
#define _LK_NBLCK  LK_NBLCK
#define _LK_RLCK   LK_RLCK
#define _LK_NBRLCK LK_NBRLCK

#endif
