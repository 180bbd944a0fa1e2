/* The start-up of a console program: main gets the argument vector and
 * the environment from the library, and its result goes to exit. (Its
 * constructors run from __main, in the SDK's static library, which
 * compiled main calls first.) */
#include <stdlib.h>
#include <brimrt_sdk.h>

int main(int argc, char **argv, char **envp);

void mainCRTStartup(void) {
    __brt_relocate_image();
    __brt_sdk_init();
    exit(main(_argc, _argv, environ));
}
