/* assert.h may be included again with NDEBUG changed. */
#include <_brt.h>
#include <_brt_begin.h>
#undef assert
/* Evaluates the asserted expression once and passes its truth value, text and position to
   __assert; under NDEBUG the expression is not evaluated. */
_BRT_BEGIN
_BRT_API(void, __assert, (int value, const char *expr, const char *file, int line));
_BRT_API(void, __wassert, (int value, const char *expr, const char *file, int line));
_BRT_END
#include <_brt_end.h>
#ifdef NDEBUG
#  define assert(expr) ((void)0)
#else
#  define assert(expr) __assert((expr) != 0, #expr, __FILE__, __LINE__)
#endif
