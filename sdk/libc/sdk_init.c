/* What the SDK's static library sets up in a program before main runs.
 * Every start-up object calls __brt_sdk_init once, on the main thread,
 * before any other thread of the program exists. */
#include <brimrt_sdk.h>
#include <float.h>
#include "fptext/fptext_install.h"

void __brt_sdk_init(void) {
    /* The system gives the main thread its initial coprocessor state after
     * the library's start-up has run, so the start-up control word (0x127F)
     * is loaded again here. */
    _fpreset();
    __brt_fptext_install();
}
