/* Floating-point text: the hooks through which the formatted output and
 * input engines reach the floating-point text component that a program
 * links in, and the arithmetic helpers that component calls.
 *
 * brimrt.dll itself converts no floating value to or from text. The
 * component stores the addresses of its two routines in __EFG_printf and
 * __EFG_scanf at start-up, before other threads run; the library never
 * writes them. The SDK's static library holds the component that
 * programs built with brimcc get (sdk/libc/fptext, installed by
 * __brt_sdk_init); its print routine takes L as the compiler's 12-byte
 * x87 long double and sets pad_char to ' ' for infinities and NaNs, which
 * are never zero-filled. Until then both hold one routine that writes
 * "Floating-point support not loaded\r\n" through the fatal-error output
 * and ends the process with exit code 1.
 *
 * Print side. The engines call __EFG_printf for e E f F g G (but not for
 * f/F with the h modifier) as
 *
 *     __EFG_printf(buffer, &cursor, spec);
 *
 *   buffer  the engine's 40-character work buffer;
 *   cursor  the engine's argument cursor: the routine takes the floating
 *           argument and advances the cursor past it (8 bytes for a
 *           double; the size of a long double, SPEC_LONG_DOUBLE, is the
 *           routine's business);
 *   spec    the engine's print_spec record. The routine reads width,
 *           precision, flags, conversion and pad_char, may use the
 *           reserved fields, and sets the six run lengths (the engine has
 *           cleared them). It writes at most 40 narrow characters: a sign,
 *           if any, first, counted in lead_chars (0 or 1); the text from
 *           buffer[1] on, counted in body_chars and then tail_chars. Runs
 *           of zeros are not written but counted: lead_zeros between the
 *           sign and the text, body_zeros after the body, tail_zeros at
 *           the end.
 *
 * The engine then applies zero fill and field padding itself. The wide
 * engine passes its own record (wprint_spec, cast to print_spec *) and a
 * work buffer of 40 bytes that it widens afterwards. A routine tells the
 * two apart by _EFG_IS_WIDE_SPEC: version is 100 in both, and the bytes
 * where the wide record keeps it are, in the narrow one, the high byte of
 * flags and the low byte of lead_chars (cleared), which never make 100.
 *
 * Scan side. Once an input engine has collected the characters of a
 * floating number it calls
 *
 *     __EFG_scanf(text, &value);
 *
 * with the NUL-terminated text and a double to receive the value; no
 * result is used. The engine stores the double itself, or its single
 * precision form when neither l nor L was given.
 */
#ifndef _FPTEXT_H_INCLUDED
#define _FPTEXT_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>
#include <stdarg.h>

_BRT_BEGIN

#pragma pack(push, 1)
/* The narrow engine's conversion record, a binary interface (56 bytes). */
typedef struct print_spec {
    void *dest;             /*  0 the sink's destination */
    int width;              /*  4 minimum field width, 0 when none */
    int precision;          /*  8 -1 when none */
    int _reserved1;         /* 12 */
    int count;              /* 16 characters accepted so far */
    char _reserved2;        /* 20 */
    char conversion;        /* 21 the conversion letter */
    char pad_char;          /* 22 ' ' or '0' */
    char _reserved3[5];     /* 23 */
    unsigned short version; /* 28 100 */
    unsigned short flags;   /* 30 SPEC_ bits */
    int lead_chars;         /* 32 */
    int lead_zeros;         /* 36 */
    int body_chars;         /* 40 */
    int body_zeros;         /* 44 */
    int tail_chars;         /* 48 */
    int tail_zeros;         /* 52 */
} print_spec;

/* The wide engine's record: its character fields are 16 bits wide. */
typedef struct wprint_spec {
    void *dest;             /*  0 */
    int width;              /*  4 */
    int precision;          /*  8 */
    int _reserved1;         /* 12 */
    int count;              /* 16 */
    wchar_t _reserved2;     /* 20 */
    wchar_t conversion;     /* 22 */
    wchar_t pad_char;       /* 24 */
    char _reserved3[5];     /* 26 */
    unsigned short version; /* 31 */
    unsigned short flags;   /* 33 */
    int lead_chars;         /* 35 */
    int lead_zeros;         /* 39 */
    int body_chars;         /* 43 */
    int body_zeros;         /* 47 */
    int tail_chars;         /* 51 */
    int tail_zeros;         /* 55 */
} wprint_spec;
#pragma pack(pop)

#define _EFG_IS_WIDE_SPEC(spec) (((const wprint_spec *)(const void *)(spec))->version == 100)

/* flags */
#define SPEC_ALT         0x0001 /* # */
#define SPEC_BLANK       0x0002 /* space */
#define SPEC_PLUS        0x0004 /* + */
#define SPEC_LEFT        0x0008 /* - */
#define SPEC_SHORT       0x0010 /* h */
#define SPEC_LONG        0x0020 /* l or w */
#define SPEC_NEAR        0x0040 /* N */
#define SPEC_FAR         0x0080 /* F */
#define SPEC_LONG_DOUBLE 0x0100 /* L */

typedef void (__cdecl *_EFG_print_routine)(char *buffer, va_list *cursor, print_spec *spec);
typedef void (__cdecl *_EFG_scan_routine)(const char *text, double *value);

_BRT_DATA(_EFG_print_routine, __EFG_printf);
_BRT_DATA(_EFG_scan_routine, __EFG_scanf);

/* Helpers for the component. Pointers are never null; the limits given
 * are the caller's to respect. A 64-bit integer is stored low 32 bits
 * first, an extended value as the x87 80-bit layout (64-bit mantissa with
 * explicit integer bit, then sign and exponent biased by 16383). */

/* The calling thread's 20-byte conversion buffer. */
_BRT_API(char *, __CVTBuffer, (void));
/* *out = the value of a string of decimal digits (only the low four bits
 * of each character count), at most 19 digits; rounds half up. */
_BRT_API(void, __ZBuf2F, (const char *digits, double *out));
/* The same as an extended value, at most 28 digits. */
_BRT_API(void, __ZBuf2LD, (const char *digits, void *out));
/* Integer part (truncated) to *ipart; *value becomes the fraction. */
_BRT_API(void, __ModF, (double *value, double *ipart));
/* The 8 bytes of a double in [0, 2^64) become the nearest unsigned
 * 64-bit integer, ties to even. */
_BRT_API(void, __Rnd2Int, (void *value));
/* The number of decimal digits of *value (0 for 0) minus n, n 0 to 20. */
_BRT_API(int, __CmpBigInt, (int n, const unsigned long long *value));
/* buf = *value modulo 10^n as exactly n digits (leading zeros), then a
 * NUL; n >= 1. */
_BRT_API(void, __Bin2String, (const unsigned long long *value, char *buf, int n));

_BRT_END

#include <_brt_end.h>
#endif
