/* What the SDK's static library sets up in a program before main runs.
 * Every start-up object calls __brt_sdk_init once, on the main thread,
 * before any other thread of the program exists. */
#include <brimrt_sdk.h>
#include "fptext/fptext_install.h"

void __brt_sdk_init(void) {
    __brt_fptext_install();
}
