// The inherited-handle entry: the parent writes its handle table into one
// environment entry, C_FILE_INFO, as records "number:win32:flags*" in
// lower-case hexadecimal; the child reads it at start-up into the same
// handle numbers and removes it from its environment.
#include <io.h>
#include <stdlib.h>
#include "core/startup.h"
#include "heap/heap.h"
#include "io/handle_table.h"
#include "io/inherited.h"
#include "win32/processes.h"

namespace brt::io {

inherit_redirection redirected_for_child = {-1, nullptr, 0};

int grow_handles(int n);  // grow_handles.cpp

namespace {

constexpr char prefix[] = "C_FILE_INFO=";
constexpr unsigned prefix_length = sizeof prefix - 1;
// Three fields of at most eight digits and their three separators.
constexpr unsigned record_max = 27;
// Records for handle numbers above this are not taken: a malformed entry
// must not make the child allocate a table of millions of handles.
constexpr unsigned highest_inherited = 0xFFFF;

template <class Char>
Char *put_hex(Char *out, unsigned long v) {
    Char digits[8];
    int n = 0;
    do {
        unsigned d = v & 15;
        digits[n++] = static_cast<Char>(d < 10 ? '0' + d : 'a' + d - 10);
        v >>= 4;
    } while (v);
    while (n) *out++ = digits[--n];
    return out;
}

template <class Char>
Char *form_entry() {
    unsigned size = handle_table_size;
    auto *buf = static_cast<Char *>(heap::allocate((record_max * size + prefix_length + 1) * sizeof(Char)));
    if (!buf) return nullptr;
    Char *out = buf;
    for (unsigned i = 0; i < prefix_length; ++i) *out++ = static_cast<Char>(prefix[i]);
    for (unsigned h = 0; h < size; ++h) {
        unsigned flags = get_handle_flags(static_cast<int>(h));
        HANDLE os = os_handle(static_cast<int>(h));
        const inherit_redirection &r = redirected_for_child;
        if (r.number == static_cast<int>(h)) {
            flags = r.flags | HF_INUSE;
            os = r.os;
        }
        if (!(flags & HF_INUSE)) continue;
        out = put_hex(out, h);
        *out++ = ':';
        out = put_hex(out, reinterpret_cast<unsigned long>(os));
        *out++ = ':';
        out = put_hex(out, flags);
        *out++ = '*';
    }
    *out = 0;
    return buf;
}

// One hexadecimal field ending in `end`: 1 to 8 digits, either case.
// Advances p past the separator; false for anything else.
bool read_field(const char *&p, char end, unsigned long *value) {
    unsigned long v = 0;
    int digits = 0;
    for (;; ++p) {
        char c = *p;
        unsigned d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        if (++digits > 8) return false;
        v = v << 4 | d;
    }
    if (!digits || *p != end) return false;
    ++p;
    *value = v;
    return true;
}

// A Win32 handle the process holds (the invalid handle value stands for a
// standard handle the parent did not have, and is taken as it is). The
// console handles of older systems are no kernel handles and are known by
// their file type instead.
bool owned(HANDLE os) {
    if (os == INVALID_HANDLE_VALUE) return true;
    DWORD info;
    return os && (GetHandleInformation(os, &info) || GetFileType(os) != FILE_TYPE_UNKNOWN);
}

void apply(unsigned long number, HANDLE os, unsigned flags) {
    if (number > highest_inherited || !owned(os)) return;
    int h = static_cast<int>(number);
    if (number >= handle_table_size) grow_handles(h + 1);
    if (number >= handle_table_size) return;
    if (!set_handle_at(os, h)) return;
    set_handle_flags(h, flags);
}

}  // namespace

// A record that is malformed, or names a handle number or Win32 handle
// that cannot be taken, is passed over; a truncated last record ends the
// scan.
int parse_inherited_entry() {
    const char *p = getenv("C_FILE_INFO");
    if (!p) return 0;
    while (*p) {
        unsigned long number, os, flags;
        if (read_field(p, ':', &number) && read_field(p, ':', &os) && read_field(p, '*', &flags)) {
            apply(number, reinterpret_cast<HANDLE>(os), static_cast<unsigned>(flags));
            continue;
        }
        while (*p && *p != '*') ++p;
        if (*p) ++p;
    }
    static char removal[] = "C_FILE_INFO=";
    return putenv(removal);
}

char *form_inherited_entry(char) { return form_entry<char>(); }
wchar_t *form_inherited_entry(wchar_t) { return form_entry<wchar_t>(); }

}  // namespace brt::io

namespace brt::startup {
void parse_inherited_handles() { io::parse_inherited_entry(); }
}  // namespace brt::startup

extern "C" {
char *__FormPosixHandleStr(void) { return brt::io::form_inherited_entry(char()); }
wchar_t *__wFormPosixHandleStr(void) { return brt::io::form_inherited_entry(wchar_t()); }
int __ParsePosixHandleStr(void) { return brt::io::parse_inherited_entry(); }
}
