/* The attribute bits of a directory entry, as the file system keeps them;
 * shared by <direct.h> and <dos.h>. */
#ifndef _BRT_ATTR_H_INCLUDED
#define _BRT_ATTR_H_INCLUDED
#define _A_NORMAL 0x00
#define _A_RDONLY 0x01
#define _A_HIDDEN 0x02
#define _A_SYSTEM 0x04
#define _A_VOLID  0x08
#define _A_SUBDIR 0x10
#define _A_ARCH   0x20
#endif
