// Wide file names turned into narrow ones for the narrow system calls.
#pragma once
#include <stddef.h>

namespace brt::nls {

inline constexpr size_t narrow_name_size = 520;

// The name converted in the current code page into out, terminated; an
// empty string when a character does not convert or the whole name does
// not fit (a cut name would name another file).
void narrow_name(const wchar_t *name, char (&out)[narrow_name_size]);

}  // namespace brt::nls
