/* The usual POSIX names over the library's own handles, files and
 * directories: read, write, close, lseek, access, unlink, getcwd, isatty,
 * dup, dup2, chdir, rmdir, sleep, ftruncate (chsize under its POSIX
 * name). */
#ifndef _UNISTD_H_INCLUDED
#define _UNISTD_H_INCLUDED
#include <_brt.h>
#include <io.h>
#include <direct.h>
#include <sys/types.h>

#define STDIN_FILENO  0
#define STDOUT_FILENO 1
#define STDERR_FILENO 2

#include <_brt_begin.h>
_BRT_BEGIN
_BRT_API(unsigned int, sleep, (unsigned int seconds));
_BRT_ALIAS(int, ftruncate, chsize, (int, long));
_BRT_END
#include <_brt_end.h>
#endif
