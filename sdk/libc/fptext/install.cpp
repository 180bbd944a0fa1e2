// Installs the floating-point text routines in the run-time's hooks.
#include <fptext.h>
#include "fptext_install.h"

extern "C" void __cdecl __brt_fptext_print(char *buffer, va_list *cursor, print_spec *spec);
extern "C" void __cdecl __brt_fptext_scan(const char *text, double *value);

extern "C" void __brt_fptext_install(void) {
    __EFG_printf = __brt_fptext_print;
    __EFG_scanf = __brt_fptext_scan;
}
