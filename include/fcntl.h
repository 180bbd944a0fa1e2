/* Open flags of open, sopen and their wide forms. */
#ifndef _FCNTL_H_INCLUDED
#define _FCNTL_H_INCLUDED

#define O_RDONLY    0x0000  /* read only */
#define O_WRONLY    0x0001  /* write only */
#define O_RDWR      0x0002  /* read and write */
#define O_ACCMODE   0x0007  /* mask of the access values */
#define O_APPEND    0x0010  /* every write goes to the end of the file */
#define O_CREAT     0x0020  /* create the file if it is missing */
#define O_TRUNC     0x0040  /* truncate an existing file */
#define OPEN_TEXT   0x0100  /* text mode */
#define OPEN_BINARY 0x0200  /* binary mode (wins over OPEN_TEXT) */
#define O_EXCL      0x0400  /* with O_CREAT: fail if the file exists */

#define O_TEXT      OPEN_TEXT
#define O_BINARY    OPEN_BINARY

#define _O_RDONLY   O_RDONLY
#define _O_WRONLY   O_WRONLY
#define _O_RDWR     O_RDWR
#define _O_APPEND   O_APPEND
#define _O_CREAT    O_CREAT
#define _O_TRUNC    O_TRUNC
#define _O_EXCL     O_EXCL
#define _O_TEXT     O_TEXT
#define _O_BINARY   O_BINARY

#endif
