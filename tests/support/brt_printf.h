// Formatted output of brimrt.dll, through its exported names, and the
// print record the floating-point hook is given.
#pragma once
#include <cstdarg>
#include <cstddef>
#include "brt_stdio.h"

extern "C" {
int printf_(const char *, ...);
int fprintf_(BFILE *, const char *, ...);
int vfprintf_(BFILE *, const char *, va_list);
int __fprtf_(BFILE *, const char *, va_list);
int sprintf_(char *, const char *, ...);
int vsprintf_(char *, const char *, va_list);
int _bprintf_(char *, size_t, const char *, ...);
int _vbprintf_(char *, size_t, const char *, va_list);
int swprintf_(wchar_t *, size_t, const wchar_t *, ...);
int vswprintf_(wchar_t *, size_t, const wchar_t *, va_list);
int _usprintf_(wchar_t *, const wchar_t *, ...);
int _stprintf_(wchar_t *, const wchar_t *, ...);
int _uvsprintf_(wchar_t *, const wchar_t *, va_list);
int _bwprintf_(wchar_t *, size_t, const wchar_t *, ...);
int _vbwprintf_(wchar_t *, size_t, const wchar_t *, va_list);
int wprintf_(const wchar_t *, ...);
int fwprintf_(BFILE *, const wchar_t *, ...);
int _ufprintf_(BFILE *, const wchar_t *, ...);
int vfwprintf_(BFILE *, const wchar_t *, va_list);
int __fwprtf_(BFILE *, const wchar_t *, va_list);
__declspec(dllimport) extern void *brt_EFG_printf_hook __asm__("___EFG_printf");
}

#pragma pack(push, 1)
struct brt_print_spec {
    void *dest;
    int width, precision, reserved1, count;
    char reserved2, conversion, pad_char, reserved3[5];
    unsigned short version, flags;
    int lead_chars, lead_zeros, body_chars, body_zeros, tail_chars, tail_zeros;
};
struct brt_wprint_spec {
    void *dest;
    int width, precision, reserved1, count;
    wchar_t reserved2, conversion, pad_char;
    char reserved3[5];
    unsigned short version, flags;
    int lead_chars, lead_zeros, body_chars, body_zeros, tail_chars, tail_zeros;
};
#pragma pack(pop)
static_assert(offsetof(brt_print_spec, version) == 28 && offsetof(brt_print_spec, tail_zeros) == 52);
static_assert(offsetof(brt_wprint_spec, version) == 31 && offsetof(brt_wprint_spec, tail_zeros) == 55);

enum : unsigned short {
    P_ALT = 0x01, P_BLANK = 0x02, P_PLUS = 0x04, P_LEFT = 0x08, P_SHORT = 0x10, P_LONG = 0x20,
    P_NEAR = 0x40, P_FAR = 0x80, P_LONG_DOUBLE = 0x100,
};
