// Temporary files: their directory, their names and tmpfile.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "core/errors.h"
#include "io/file_names.h"
#include "stdio/stream.h"

namespace brt::stdio {

namespace {

constexpr unsigned PATH_LIMIT = 259;
char temp_dir_text[PATH_LIMIT + 2];
bool temp_dir_known;
unsigned char tmp_counter = 0x61;

const char *temp_dir() {
    if (temp_dir_known) return temp_dir_text;
    static const char *const names[] = {"TMP", "TEMP", "TMPDIR", "TEMPDIR"};
    temp_dir_text[0] = 0;
    for (const char *name : names) {
        // The program's environment, as putenv left it.
        const char *value = getenv(name);
        if (!value || !*value || strlen(value) > PATH_LIMIT) continue;
        DWORD full = GetFullPathNameA(value, PATH_LIMIT + 1, temp_dir_text, nullptr);
        if (full == 0 || full > PATH_LIMIT) temp_dir_text[0] = 0;
        break;
    }
    if (!temp_dir_text[0]) {
        DWORD n = GetCurrentDirectoryA(PATH_LIMIT + 1, temp_dir_text);
        // Without a current directory the names are relative to it.
        if (n == 0 || n > PATH_LIMIT) {
            temp_dir_text[0] = '.';
            temp_dir_text[1] = 0;
        }
    }
    unsigned len = 0;
    while (temp_dir_text[len]) ++len;
    if (temp_dir_text[len - 1] != '\\' && temp_dir_text[len - 1] != '/') {
        temp_dir_text[len] = '\\';
        temp_dir_text[len + 1] = 0;
    }
    temp_dir_known = true;
    return temp_dir_text;
}

char *put_hex(char *p, unsigned value, int digits) {
    static const char hex[] = "0123456789abcdef";
    for (int i = digits - 1; i >= 0; --i) *p++ = hex[(value >> (4 * i)) & 15];
    return p;
}

bool writable_file_exists(const char *name) {
    DWORD a = GetFileAttributesA(name);
    return a != INVALID_FILE_ATTRIBUTES && !(a & (FILE_ATTRIBUTE_READONLY | 0x10));
}

// Candidates tried before tmpfile gives up: every first name, and every
// final number of the 8-bit counter.
constexpr unsigned FIRST_TRIES = 256;
constexpr unsigned FINAL_TRIES = 256;

}  // namespace

void temp_name(char *buf, unsigned n) {
    const char *dir = temp_dir();
    char *p = buf;
    while (*dir) *p++ = *dir++;
    DWORD pid = GetCurrentProcessId();
    *p++ = 't';
    p = put_hex(p, (pid | (pid >> 16)) & 0xFFFF, 4);
    *p++ = '_';
    p = put_hex(p, n & 0xFF, 2);
    const char *ext = ".tmp";
    while (*ext) *p++ = *ext++;
    *p = 0;
}

}  // namespace brt::stdio

using namespace brt::stdio;

extern "C" FILE *tmpfile(void) {
    int saved = brt::errno_value();
    char first[280], final_name[280];
    int last_error = EEXIST;
    for (unsigned i = 0; i < FIRST_TRIES; ++i) {
        temp_name(first, i);
        if (writable_file_exists(first)) continue;
        FILE *fp = fopen(first, "wb+");
        if (!fp) {
            int e = brt::errno_value();
            if (e == EMFILE || e == EACCES) return nullptr;
            last_error = e;
            continue;
        }
        fclose(fp);
        unsigned b = tmp_counter;
        for (unsigned tries = 0; tries < FINAL_TRIES; ++tries, ++b) {
            temp_name(final_name, b);
            if (!MoveFileA(first, final_name)) {
                if (brt::io::file_exists(first)) continue;
                break;
            }
            fp = fopen(final_name, "wb+");
            if (fp) {
                fp->flags |= SF_TMPFILE;
                fp->link->tmp_number = static_cast<unsigned char>(b);
                tmp_counter = static_cast<unsigned char>(b);
                brt::set_errno(saved);
                return fp;
            }
            if (brt::errno_value() == EMFILE) return nullptr;
            // The final name is taken by a file we cannot open: the first
            // file now lives there no longer, so start again from step one.
            break;
        }
        DeleteFileA(first);
    }
    // No name could be had: the reason of the last refusal (EEXIST when
    // every name was taken).
    brt::set_errno(last_error);
    return nullptr;
}
