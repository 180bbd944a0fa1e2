#ifndef _STDLIB_H_INCLUDED
#define _STDLIB_H_INCLUDED
#include <_brt.h>
#include <errno.h>

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
#define RAND_MAX     32767
#define MB_CUR_MAX   2
#define _MAX_PATH    260

typedef int (__cdecl *onexit_t)(void);

_BRT_BEGIN
/* Memory */
_BRT_API(void *, malloc, (size_t size));
_BRT_API(void *, calloc, (size_t count, size_t size));
_BRT_API(void *, realloc, (void *ptr, size_t size));
_BRT_API(void, free, (void *ptr));

/* Ending the program */
_BRT_API_NORETURN(exit, (int status));
_BRT_API_NORETURN(_exit, (int status));
_BRT_API_NORETURN(abort, (void));
_BRT_API(onexit_t, onexit, (onexit_t routine));

/* Process data */
_BRT_DATA(int, _argc);
_BRT_DATA(char **, _argv);
_BRT_DATA(int, ___Argc);
_BRT_DATA(char **, ___Argv);
_BRT_DATA(char **, environ);
_BRT_DATA(unsigned char, _osmajor);
_BRT_DATA(unsigned char, _osminor);
_BRT_DATA(unsigned short, _osbuild);
_BRT_DATA(int, _fmode);


/* Integer text conversion */

_BRT_END

#define __argc _argc
#define __argv _argv
#endif
