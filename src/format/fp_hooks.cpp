// The floating-point text hooks and the per-thread conversion buffer.
#include <fptext.h>
#include <process.h>
#include "core/errors.h"
#include "core/thread_data.h"

namespace brt::format {

// Both hooks start out at this one routine. It never looks at its
// arguments and the caller removes them, so it serves either signature;
// the scan form is another name for the same code.
extern "C" [[noreturn]] void brt_fp_not_loaded(char *, va_list *, print_spec *) {
    fatal("Floating-point support not loaded\r\n");
    // A debugger took the message: there is still no value to give back.
    __exit(1);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattribute-alias"
extern "C" [[noreturn]] void brt_fp_not_loaded_scan(const char *, double *)
    __attribute__((alias("brt_fp_not_loaded")));
#pragma GCC diagnostic pop

}  // namespace brt::format

extern "C" {

constinit _EFG_print_routine __EFG_printf = brt::format::brt_fp_not_loaded;
constinit _EFG_scan_routine __EFG_scanf = brt::format::brt_fp_not_loaded_scan;

char *__CVTBuffer(void) { return brt::current_thread()->cvt_buffer; }

}
