// errno and _doserrno, the Win32-error mapping and the error texts.
#include <errno.h>
#include <string.h>
#include "core/errors.h"
#include "win32/win32.h"

namespace brt {

namespace {

// Win32 codes 0 to 19; codes above 19 are looked up as 19.
constexpr signed char dos_to_errno[20] = {
    0,       EINVAL, ENOENT, ENOENT, EMFILE, EACCES, EBADF, ENOMEM, ENOMEM, ENOMEM,
    E2BIG,   ENOEXEC, -1,    -1,     EEXIST, EINVAL, EACCES, EXDEV, ENOENT, -1,
};

// Indexed by errno value, so the order is fixed: entry n is the text for error n, and error_text
// checks against the same 16.
constexpr const char *messages[16] = {
    "Error 0",
    "No such file or directory",
    "Argument list too big",
    "Exec format error",
    "Bad file number",
    "Not enough memory",
    "Permission denied",
    "File exists",
    "Cross-device link",
    "Invalid argument",
    "File table overflow",
    "Too many open files",
    "No space left on device",
    "Argument too large",
    "Result too large",
    "Resource deadlock would occur",
};
constexpr const char unknown_message[] = "unknown error";
// Counts the terminating zero, giving 30. wcserror copies without a bounds check, so a longer
// message added to the table must be named here.
constexpr unsigned longest_message = sizeof("Resource deadlock would occur");

// One buffer for the whole process: the next wcserror call, from whichever thread, overwrites the
// text.
wchar_t wide_message[longest_message];

}  // namespace

// Codes the table can't reach are tested first; 183 gives EEXIST, while 50 is looked up as 19 and
// gives -1.
int errno_from_dos(unsigned code) {
    switch (code) {
    case 123: return ENOENT;
    case 183: return EEXIST;
    case 206: return EINVAL;
    }
    return dos_to_errno[code > 19 ? 19 : code];
}

int fail_dos(unsigned code) {
    thread_data *t = current_thread();
    t->doserrno_value = static_cast<int>(code);
    t->errno_value = errno_from_dos(code);
    return -1;
}

// The last error is fetched as the argument, before fail_dos calls current_thread, which might
// change it.
int fail_nt() { return fail_dos(GetLastError()); }

const char *error_text(int n) {
    return n >= 0 && n < 16 ? messages[n] : unknown_message;
}

}  // namespace brt

using namespace brt;

extern "C" {

int *__get_errno_ptr(void) { return &current_thread()->errno_value; }
int *__get_doserrno_ptr(void) { return &current_thread()->doserrno_value; }
void __set_errno(int value) { set_errno(value); }
void __set_doserrno(int value) { set_doserrno(value); }
void __set_EDOM(void) { set_errno(EDOM); }
void __set_ERANGE(void) { set_errno(ERANGE); }
int __set_EINVAL(void) { return fail(EINVAL); }
int __set_errno_dos(unsigned int code) { return fail_dos(code); }
int __set_errno_nt(void) { return fail_nt(); }

// The cast only drops const: callers get the shared literal and must not write to it.
char *strerror(int n) { return const_cast<char *>(error_text(n)); }

wchar_t *wcserror(int n) {
    const char *text = error_text(n);
    unsigned i = 0;
    // Testing after the store copies the terminating zero too.
    do wide_message[i] = static_cast<unsigned char>(text[i]);
    while (text[i++]);
    return wide_message;
}

}
