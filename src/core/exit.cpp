// exit, _exit, __exit, onexit, abort and the fatal-error path.
#include <brimrt.h>
#include <malloc.h>
#include <process.h>
#include <stdlib.h>
#include "core/allocator.h"
#include "core/errors.h"
#include "core/exit.h"
#include "core/startup.h"
#include "win32/win32.h"

namespace brt::exiting {

void (*window_exit_hook)();
void (*abort_hook)();
bool ending;
int ending_status;

namespace {
constexpr int exit_list_size = 32;
constexpr int exit_list_done = 33;
onexit_t exit_list[exit_list_size];
int exit_count;
int still_to_run;
}  // namespace

// Last registered first. A routine that calls exit re-enters here, and the
// inner call goes on with the routines still to run, so each runs once.
void run_exit_list() {
    if (exit_count != exit_list_done) {
        still_to_run = exit_count;
        exit_count = exit_list_done;
    }
    while (still_to_run > 0) exit_list[--still_to_run]();
}

void write_error_output(const char *text) {
    DWORD len = 0, written;
    while (text[len]) ++len;
    WriteFile(error_output_handle(), text, len, &written, nullptr);
}

}  // namespace brt::exiting

namespace brt {
void fatal(const char *msg, unsigned code) { __fatal_runtime_error(msg, code); }
}  // namespace brt

using namespace brt;

extern "C" {

onexit_t onexit(onexit_t routine) {
    using namespace exiting;
    if (exit_count >= exit_list_size) return nullptr;
    exit_list[exit_count++] = routine;
    return routine;
}

void exit(int status) {
    exiting::begin_ending(status);
    startup::run_fini(16, 255);
    _exit(status);
}

void _exit(int status) {
    exiting::begin_ending(status);
    if (exiting::window_exit_hook) exiting::window_exit_hook();
    __exit(status);
}

void __exit(int status) {
    if (__process_fini) __process_fini(0, 255);
    ExitProcess(static_cast<UINT>(status));
}

void abort(void) {
    if (exiting::abort_hook) exiting::abort_hook();
    __fatal_runtime_error("ABNORMAL TERMINATION\r\n", 255);
    __exit(255);
}

void __fatal_runtime_error(const char *msg, unsigned int code) {
    if (__EnterBRIDBG(msg)) return;
    __exit_with_msg(msg, code);
}

void __exit_with_msg(const char *msg, unsigned int code) {
    exiting::write_error_output(msg);
    __exit(static_cast<int>(code));
}

void _Not_Enough_Memory(void) { __fatal_runtime_error("Not enough memory\r\n", 1); }

// Hands the message to a debugger that has announced itself: the
// breakpoint is followed by a jump over the marker the debugger looks for.
int __EnterBRIDBG(const char *msg) {
    if (!__BD_Present) return 0;
    __asm__ volatile(
        "pushl %0\n\t"
        "pushl %%ds\n\t"
        "int3\n\t"
        "jmp 1f\n\t"
        ".ascii \"BRIDBG\"\n"
        "1:\n\t"
        "addl $8, %%esp"
        :
        : "r"(msg)
        : "memory");
    return 1;
}

void *_plib_malloc(size_t size) { return heap::allocate(size); }
void _plib_free(void *ptr) { heap::release(ptr); }

}
