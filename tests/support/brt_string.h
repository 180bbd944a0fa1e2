// The string and memory functions of brimrt.dll, through their exported
// names.
#pragma once
#include <cstddef>

#pragma pack(push, 1)
// Packed to 6 bytes, a 4-byte offset followed directly by the selector; without the pack it would
// be padded to 8. The fstrtok_pos and fmbstok_pos arrays in brt_core.h have this same size.
struct brt_far {
    void *off;
    unsigned short sel;
};
#pragma pack(pop)

extern "C" {
// The two ranges must not overlap; memmove_ is the one for shifting data within a buffer.
void *memcpy_(void *, const void *, size_t);
void *memmove_(void *, const void *, size_t);
void *memset_(void *, int, size_t);
int memcmp_(const void *, const void *, size_t);
void *memchr_(const void *, int, size_t);
// Returns the address just past the copied stop byte, or null when that byte was not among the
// first n, in which case all n bytes were copied.
void *memccpy_(void *, const void *, int, size_t);
int _memicmp_(const void *, const void *, size_t);
int memicmp_(const void *, const void *, size_t);

size_t strlen_(const char *);
char *strcpy_(char *, const char *);
// Pads with zeros up to n, but leaves no terminator when the source has n or more characters:
// copying "abc" with n = 3 writes just those three bytes.
char *strncpy_(char *, const char *, size_t);
char *strcat_(char *, const char *);
// The count limits what is taken from the source, not the size of the destination, and the
// terminator comes on top: appending up to 3 characters to a string of 4 needs 8 bytes.
char *strncat_(char *, const char *, size_t);
int strcmp_(const char *, const char *);
int strncmp_(const char *, const char *, size_t);
int strcoll_(const char *, const char *);
// Returns the full transformed length even when it does not fit; a result equal to the size or
// above means the buffer contents must not be used.
size_t strxfrm_(char *, const char *, size_t);
char *strchr_(const char *, int);
char *strrchr_(const char *, int);
char *strstr_(const char *, const char *);
size_t strspn_(const char *, const char *);
size_t strcspn_(const char *, const char *);
char *strpbrk_(const char *, const char *);
// Overwrites the delimiter that ends a token, so the string must be writable. Null continues the
// previous scan, and starting a second string in between loses the first one's place.
char *strtok_(char *, const char *);
int _stricmp_(const char *, const char *);
int stricmp_(const char *, const char *);
int strcmpi_(const char *, const char *);
int _strnicmp_(const char *, const char *, size_t);
int strnicmp_(const char *, const char *, size_t);
char *_strlwr_(char *);
char *strlwr_(char *);
char *_strupr_(char *);
char *strupr_(char *);
char *_strrev_(char *);
char *strrev_(char *);
char *strset_(char *, int);
char *strnset_(char *, int, size_t);
char *strspnp_(const char *, const char *);
// The copy is allocated, so the caller releases it with free_ from brt_heap.h, not with the
// toolchain's own free.
char *_strdup_(const char *);
char *strdup_(const char *);

size_t wcslen_(const wchar_t *);
size_t _ustrlen_(const wchar_t *);
wchar_t *wcscpy_(wchar_t *, const wchar_t *);
wchar_t *_ustrcpy_(wchar_t *, const wchar_t *);
wchar_t *wcsncpy_(wchar_t *, const wchar_t *, size_t);
wchar_t *wcscat_(wchar_t *, const wchar_t *);
wchar_t *wcsncat_(wchar_t *, const wchar_t *, size_t);
int wcscmp_(const wchar_t *, const wchar_t *);
int _ustrcmp_(const wchar_t *, const wchar_t *);
int wcsncmp_(const wchar_t *, const wchar_t *, size_t);
int wcscoll_(const wchar_t *, const wchar_t *);
size_t wcsxfrm_(wchar_t *, const wchar_t *, size_t);
int wcsicmp_(const wchar_t *, const wchar_t *);
int wcscmpi_(const wchar_t *, const wchar_t *);
int _ustricmp_(const wchar_t *, const wchar_t *);
int wcsnicmp_(const wchar_t *, const wchar_t *, size_t);
int _ustrnicmp_(const wchar_t *, const wchar_t *, size_t);
wchar_t *wcschr_(const wchar_t *, wchar_t);
wchar_t *_ustrchr_(const wchar_t *, int);
wchar_t *wcsrchr_(const wchar_t *, wchar_t);
wchar_t *_ustrrchr_(const wchar_t *, int);
wchar_t *wcsstr_(const wchar_t *, const wchar_t *);
size_t wcsspn_(const wchar_t *, const wchar_t *);
size_t wcscspn_(const wchar_t *, const wchar_t *);
wchar_t *wcspbrk_(const wchar_t *, const wchar_t *);
wchar_t *wcsspnp_(const wchar_t *, const wchar_t *);
// The scan position lives in the caller's third argument, so several scans can be interleaved;
// _ustrtok_ has no such parameter.
wchar_t *wcstok_(wchar_t *, const wchar_t *, wchar_t **);
wchar_t *_ustrtok_(wchar_t *, const wchar_t *);
wchar_t *wcslwr_(wchar_t *);
wchar_t *wcsupr_(wchar_t *);
wchar_t *wcsrev_(wchar_t *);
wchar_t *wcsset_(wchar_t *, wchar_t);
wchar_t *_ustrset_(wchar_t *, int);
wchar_t *wcsnset_(wchar_t *, wchar_t, size_t);
wchar_t *wcsdup_(const wchar_t *);
wchar_t *_ustrdup_(const wchar_t *);

void *_wmemcpy_(void *, const void *, size_t);
void *_wmemmove_(void *, const void *, size_t);
int _wmemcmp_(const void *, const void *, size_t);
int _wmemicmp_(const void *, const void *, size_t);
void *_wmemchr_(const void *, int, size_t);
void *_wmemccpy_(void *, const void *, int, size_t);

// There is no conversion from a plain pointer to brt_far: the caller fills in both off and sel,
// and the selector must be one through which that offset is valid.
size_t _fstrlen_(brt_far);
brt_far _fstrcpy_(brt_far, brt_far);
brt_far _fstrncpy_(brt_far, brt_far, size_t);
brt_far _fstrcat_(brt_far, brt_far);
brt_far _fstrncat_(brt_far, brt_far, size_t);
int _fstrcmp_(brt_far, brt_far);
int _fstrncmp_(brt_far, brt_far, size_t);
int _fstricmp_(brt_far, brt_far);
int _fstrnicmp_(brt_far, brt_far, size_t);
// The result is a structure, so it cannot be compared with nullptr; a test looks at its off and
// sel fields instead.
brt_far _fstrchr_(brt_far, int);
brt_far _fstrrchr_(brt_far, int);
brt_far _fstrstr_(brt_far, brt_far);
size_t _fstrspn_(brt_far, brt_far);
size_t _fstrcspn_(brt_far, brt_far);
brt_far _fstrpbrk_(brt_far, brt_far);
brt_far _fstrspnp_(brt_far, brt_far);
brt_far _fstrtok_(brt_far, brt_far);
brt_far _fstrlwr_(brt_far);
brt_far _fstrupr_(brt_far);
brt_far _fstrrev_(brt_far);
brt_far _fstrset_(brt_far, int);
brt_far _fstrnset_(brt_far, int, size_t);
brt_far _fstrdup_(brt_far);
brt_far _fmemcpy_(brt_far, brt_far, size_t);
brt_far _fmemmove_(brt_far, brt_far, size_t);
brt_far _fmemset_(brt_far, int, size_t);
int _fmemcmp_(brt_far, brt_far, size_t);
int _fmemicmp_(brt_far, brt_far, size_t);
brt_far _fmemchr_(brt_far, int, size_t);
brt_far _fmemccpy_(brt_far, brt_far, int, size_t);

int __brt_string_cpu_(int);
}
