/* The POSIX names of the case-blind comparisons (ASCII letters only). */
#ifndef _STRINGS_H_INCLUDED
#define _STRINGS_H_INCLUDED
#include <string.h>
_BRT_BEGIN
_BRT_ALIAS(int, strcasecmp, _stricmp, (const char *, const char *));
_BRT_ALIAS(int, strncasecmp, _strnicmp, (const char *, const char *, size_t));
_BRT_END
#endif
