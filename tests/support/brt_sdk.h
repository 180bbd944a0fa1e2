// The exports that the SDK's static library builds on (the SDK extension
// section of the export list), through their exported names.
#pragma once
#include <cstdarg>
#include <cstddef>
#include "brt_stdio.h"

extern "C" {
int __vsnprintf_full_(char *, size_t, const char *, va_list);
long long _lseeki64_(int, long long, int);
long long _telli64_(int);
long long _filelengthi64_(int);
int _fseeki64_(BFILE *, long long, int);
long long _ftelli64_(BFILE *);
int fwide_(BFILE *, int);
}
