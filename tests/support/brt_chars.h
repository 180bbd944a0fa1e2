// Character classes and integer text conversion of brimrt.dll, through
// their exported names.
#pragma once

extern "C" {
// The asm label binds the variable to the exact symbol text given, so it can have a brt_ name of
// its own. Valid indexes run from 0 to 256, one more than an unsigned char can reach.
__declspec(dllimport) extern const unsigned char brt_IsTable[257] __asm__("__IsTable");

int isalnum_(int);
int isalpha_(int);
int iscntrl_(int);
int isdigit_(int);
int isgraph_(int);
int islower_(int);
int isprint_(int);
int ispunct_(int);
int isspace_(int);
int isupper_(int);
int isxdigit_(int);
int isascii_(int);
int __isascii_(int);
int toupper_(int);
int _toupper_(int);
int tolower_(int);
int _tolower_(int);

// The parameter is 16 bits wide, so a larger int is cut to its low half before the call: 0x10041
// arrives as 0x0041. The _uis forms below take an int and receive the whole value.
int iswalnum_(unsigned short);
int iswalpha_(unsigned short);
int iswcntrl_(unsigned short);
int iswdigit_(unsigned short);
int iswgraph_(unsigned short);
int iswlower_(unsigned short);
int iswprint_(unsigned short);
int iswpunct_(unsigned short);
int iswspace_(unsigned short);
int iswupper_(unsigned short);
int iswxdigit_(unsigned short);
int iswascii_(unsigned short);
unsigned short towupper_(unsigned short);
unsigned short towlower_(unsigned short);
int _uisalnum_(int);
int _uisalpha_(int);
int _uiscntrl_(int);
int _uisdigit_(int);
int _uisgraph_(int);
int _uislower_(int);
int _uisprint_(int);
int _uispunct_(int);
int _uisspace_(int);
int _uisupper_(int);
int _uisxdigit_(int);
int _uisascii_(int);
int _utoupper_(int);
int _utolower_(int);
unsigned short wctype_(const char *);
// Takes the character first and the wctype_ result second. Both are unsigned short, so swapped
// arguments still compile.
int iswctype_(unsigned short, unsigned short);

int atoi_(const char *);
long atol_(const char *);
long strtol_(const char *, char **, int);
unsigned long strtoul_(const char *, char **, int);
// No buffer length is passed, so the caller must allow for the worst case: a 32-bit value in radix
// 2 needs 32 digits and a terminator, 33 bytes.
char *itoa_(int, char *, int);
char *_itoa_(int, char *, int);
char *ltoa_(long, char *, int);
char *_ltoa_(long, char *, int);
char *utoa_(unsigned, char *, int);
char *ultoa_(unsigned long, char *, int);
int _watoi_(const wchar_t *);
int _uatoi_(const wchar_t *);
long _watol_(const wchar_t *);
long _uatol_(const wchar_t *);
long wcstol_(const wchar_t *, wchar_t **, int);
long _ustrtol_(const wchar_t *, wchar_t **, int);
unsigned long wcstoul_(const wchar_t *, wchar_t **, int);
unsigned long _ustrtoul_(const wchar_t *, wchar_t **, int);
wchar_t *_witoa_(int, wchar_t *, int);
wchar_t *_uitoa_(int, wchar_t *, int);
wchar_t *_wltoa_(long, wchar_t *, int);
// Wide and signed despite its name; the unsigned long counterpart is _uultoa_. Narrow unsigned
// long text comes from ultoa_, whose name differs by one underscore.
wchar_t *_ultoa_(long, wchar_t *, int);
wchar_t *_wutoa_(unsigned, wchar_t *, int);
wchar_t *_uutoa_(unsigned, wchar_t *, int);
wchar_t *_wultoa_(unsigned long, wchar_t *, int);
wchar_t *_uultoa_(unsigned long, wchar_t *, int);
wchar_t *_atouni_(wchar_t *, const char *);
}

// 64-bit integer text.
extern "C" {
long long strtoll_(const char *, char **, int);
long long _strtoi64_(const char *, char **, int);
unsigned long long strtoull_(const char *, char **, int);
unsigned long long _strtoui64_(const char *, char **, int);
long long atoll_(const char *);
long long _atoi64_(const char *);
long long wcstoll_(const wchar_t *, wchar_t **, int);
long long _wcstoi64_(const wchar_t *, wchar_t **, int);
unsigned long long wcstoull_(const wchar_t *, wchar_t **, int);
unsigned long long _wcstoui64_(const wchar_t *, wchar_t **, int);
long long _wtoi64_(const wchar_t *);
long long _wtoll_(const wchar_t *);
// In radix 2 a 64-bit value takes 64 digits and a terminator, so 65 elements; the wide forms below
// need the same count, 130 bytes with a 2-byte wchar_t.
char *_i64toa_(long long, char *, int);
char *lltoa_(long long, char *, int);
char *_ui64toa_(unsigned long long, char *, int);
char *ulltoa_(unsigned long long, char *, int);
wchar_t *_i64tow_(long long, wchar_t *, int);
wchar_t *_ui64tow_(unsigned long long, wchar_t *, int);
}
