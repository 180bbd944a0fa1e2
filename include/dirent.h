#ifndef _DIRENT_H_INCLUDED
#define _DIRENT_H_INCLUDED
/* The directory scan (opendir, readdir, rewinddir, closedir) and its
 * record are declared with the other directory functions. */
#include <direct.h>
#endif
