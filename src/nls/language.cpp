// The message language a program should use: 0 English, 1 Japanese, or
// the digit BLANG begins with.
#include <mbctype.h>
#include <stdlib.h>
#include <string.h>
#include "win32/win32.h"

extern "C" unsigned char BResLanguage(void) {
    const char *lang = getenv("BLANG");
    if (!lang) return GetOEMCP() == 932 ? 1 : 0;
    if (!_stricmp(lang, "english")) return 0;
    if (!_stricmp(lang, "japanese")) return 1;
    if (*lang >= '0' && *lang <= '9') return static_cast<unsigned char>(*lang - '0');
    return 0;
}
