/* Conversion macros for the integer types of <stdint.h>, and the
 * functions of intmax_t.
 *
 * PRIxN and SCNxN are the length modifier and conversion letter that
 * printf and scanf take for each type: ll for the 64-bit types (intmax_t
 * among them), hh and h for scanf's 8-bit and 16-bit targets, nothing for
 * int. printf is given no modifier for the 8-bit and 16-bit types: their
 * values reach it promoted to int. The formatted functions also take I64
 * and I32, j, z and t. */
#ifndef _INTTYPES_H_INCLUDED
#define _INTTYPES_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>
#include <stdint.h>

/* The modifier of each type, told by its largest value so that it follows
 * the types whichever header defined them. */
#if INT_LEAST8_MAX == 127
#define _BRT_SCN_LEAST8 "hh"
#elif INT_LEAST8_MAX == 32767
#define _BRT_SCN_LEAST8 "h"
#else
#define _BRT_SCN_LEAST8 ""
#endif
#if INT_LEAST16_MAX == 32767
#define _BRT_SCN_LEAST16 "h"
#else
#define _BRT_SCN_LEAST16 ""
#endif
#if INT_FAST8_MAX == 127
#define _BRT_SCN_FAST8 "hh"
#elif INT_FAST8_MAX == 32767
#define _BRT_SCN_FAST8 "h"
#else
#define _BRT_SCN_FAST8 ""
#endif
#if INT_FAST16_MAX == 32767
#define _BRT_SCN_FAST16 "h"
#else
#define _BRT_SCN_FAST16 ""
#endif

#define PRId8 "d"
#define PRIi8 "i"
#define PRIo8 "o"
#define PRIu8 "u"
#define PRIx8 "x"
#define PRIX8 "X"
#define PRId16 "d"
#define PRIi16 "i"
#define PRIo16 "o"
#define PRIu16 "u"
#define PRIx16 "x"
#define PRIX16 "X"
#define PRId32 "d"
#define PRIi32 "i"
#define PRIo32 "o"
#define PRIu32 "u"
#define PRIx32 "x"
#define PRIX32 "X"
#define PRId64 "lld"
#define PRIi64 "lli"
#define PRIo64 "llo"
#define PRIu64 "llu"
#define PRIx64 "llx"
#define PRIX64 "llX"
#define PRIdLEAST8 "d"
#define PRIiLEAST8 "i"
#define PRIoLEAST8 "o"
#define PRIuLEAST8 "u"
#define PRIxLEAST8 "x"
#define PRIXLEAST8 "X"
#define PRIdLEAST16 "d"
#define PRIiLEAST16 "i"
#define PRIoLEAST16 "o"
#define PRIuLEAST16 "u"
#define PRIxLEAST16 "x"
#define PRIXLEAST16 "X"
#define PRIdLEAST32 "d"
#define PRIiLEAST32 "i"
#define PRIoLEAST32 "o"
#define PRIuLEAST32 "u"
#define PRIxLEAST32 "x"
#define PRIXLEAST32 "X"
#define PRIdLEAST64 "lld"
#define PRIiLEAST64 "lli"
#define PRIoLEAST64 "llo"
#define PRIuLEAST64 "llu"
#define PRIxLEAST64 "llx"
#define PRIXLEAST64 "llX"
#define PRIdFAST8 "d"
#define PRIiFAST8 "i"
#define PRIoFAST8 "o"
#define PRIuFAST8 "u"
#define PRIxFAST8 "x"
#define PRIXFAST8 "X"
#define PRIdFAST16 "d"
#define PRIiFAST16 "i"
#define PRIoFAST16 "o"
#define PRIuFAST16 "u"
#define PRIxFAST16 "x"
#define PRIXFAST16 "X"
#define PRIdFAST32 "d"
#define PRIiFAST32 "i"
#define PRIoFAST32 "o"
#define PRIuFAST32 "u"
#define PRIxFAST32 "x"
#define PRIXFAST32 "X"
#define PRIdFAST64 "lld"
#define PRIiFAST64 "lli"
#define PRIoFAST64 "llo"
#define PRIuFAST64 "llu"
#define PRIxFAST64 "llx"
#define PRIXFAST64 "llX"
#define PRIdMAX "lld"
#define PRIiMAX "lli"
#define PRIoMAX "llo"
#define PRIuMAX "llu"
#define PRIxMAX "llx"
#define PRIXMAX "llX"
#define PRIdPTR "d"
#define PRIiPTR "i"
#define PRIoPTR "o"
#define PRIuPTR "u"
#define PRIxPTR "x"
#define PRIXPTR "X"

#define SCNd8 "hhd"
#define SCNi8 "hhi"
#define SCNo8 "hho"
#define SCNu8 "hhu"
#define SCNx8 "hhx"
#define SCNX8 "hhX"
#define SCNd16 "hd"
#define SCNi16 "hi"
#define SCNo16 "ho"
#define SCNu16 "hu"
#define SCNx16 "hx"
#define SCNX16 "hX"
#define SCNd32 "d"
#define SCNi32 "i"
#define SCNo32 "o"
#define SCNu32 "u"
#define SCNx32 "x"
#define SCNX32 "X"
#define SCNd64 "lld"
#define SCNi64 "lli"
#define SCNo64 "llo"
#define SCNu64 "llu"
#define SCNx64 "llx"
#define SCNX64 "llX"
#define SCNdLEAST8 _BRT_SCN_LEAST8 "d"
#define SCNiLEAST8 _BRT_SCN_LEAST8 "i"
#define SCNoLEAST8 _BRT_SCN_LEAST8 "o"
#define SCNuLEAST8 _BRT_SCN_LEAST8 "u"
#define SCNxLEAST8 _BRT_SCN_LEAST8 "x"
#define SCNXLEAST8 _BRT_SCN_LEAST8 "X"
#define SCNdLEAST16 _BRT_SCN_LEAST16 "d"
#define SCNiLEAST16 _BRT_SCN_LEAST16 "i"
#define SCNoLEAST16 _BRT_SCN_LEAST16 "o"
#define SCNuLEAST16 _BRT_SCN_LEAST16 "u"
#define SCNxLEAST16 _BRT_SCN_LEAST16 "x"
#define SCNXLEAST16 _BRT_SCN_LEAST16 "X"
#define SCNdLEAST32 "d"
#define SCNiLEAST32 "i"
#define SCNoLEAST32 "o"
#define SCNuLEAST32 "u"
#define SCNxLEAST32 "x"
#define SCNXLEAST32 "X"
#define SCNdLEAST64 "lld"
#define SCNiLEAST64 "lli"
#define SCNoLEAST64 "llo"
#define SCNuLEAST64 "llu"
#define SCNxLEAST64 "llx"
#define SCNXLEAST64 "llX"
#define SCNdFAST8 _BRT_SCN_FAST8 "d"
#define SCNiFAST8 _BRT_SCN_FAST8 "i"
#define SCNoFAST8 _BRT_SCN_FAST8 "o"
#define SCNuFAST8 _BRT_SCN_FAST8 "u"
#define SCNxFAST8 _BRT_SCN_FAST8 "x"
#define SCNXFAST8 _BRT_SCN_FAST8 "X"
#define SCNdFAST16 _BRT_SCN_FAST16 "d"
#define SCNiFAST16 _BRT_SCN_FAST16 "i"
#define SCNoFAST16 _BRT_SCN_FAST16 "o"
#define SCNuFAST16 _BRT_SCN_FAST16 "u"
#define SCNxFAST16 _BRT_SCN_FAST16 "x"
#define SCNXFAST16 _BRT_SCN_FAST16 "X"
#define SCNdFAST32 "d"
#define SCNiFAST32 "i"
#define SCNoFAST32 "o"
#define SCNuFAST32 "u"
#define SCNxFAST32 "x"
#define SCNXFAST32 "X"
#define SCNdFAST64 "lld"
#define SCNiFAST64 "lli"
#define SCNoFAST64 "llo"
#define SCNuFAST64 "llu"
#define SCNxFAST64 "llx"
#define SCNXFAST64 "llX"
#define SCNdMAX "lld"
#define SCNiMAX "lli"
#define SCNoMAX "llo"
#define SCNuMAX "llu"
#define SCNxMAX "llx"
#define SCNXMAX "llX"
#define SCNdPTR "d"
#define SCNiPTR "i"
#define SCNoPTR "o"
#define SCNuPTR "u"
#define SCNxPTR "x"
#define SCNXPTR "X"

typedef struct {
    intmax_t quot;
    intmax_t rem;
} imaxdiv_t;

_BRT_BEGIN
/* strtoimax and its siblings are the 64-bit parsers of <stdlib.h> and
 * <wchar.h> under their C99 names (intmax_t is 64 bits). */
intmax_t __cdecl strtoimax(const char *s, char **end, int base) __asm__("_strtoll_");
uintmax_t __cdecl strtoumax(const char *s, char **end, int base) __asm__("_strtoull_");
intmax_t __cdecl wcstoimax(const wchar_t *s, wchar_t **end, int base) __asm__("_wcstoll_");
uintmax_t __cdecl wcstoumax(const wchar_t *s, wchar_t **end, int base) __asm__("_wcstoull_");

static __inline intmax_t imaxabs(intmax_t v) { return v < 0 ? -v : v; }

/* C99 division: the quotient truncated toward zero, the remainder with
 * the dividend's sign. */
static __inline imaxdiv_t imaxdiv(intmax_t num, intmax_t den) {
    imaxdiv_t r;
    r.quot = num / den;
    r.rem = num % den;
    return r;
}
_BRT_END

#include <_brt_end.h>
#endif
