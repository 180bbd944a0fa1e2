/* The start-up of a GUI program: WinMain gets the program's instance, the
 * command line after the program name and the default show command, and
 * its result goes to exit. A program without a WinMain of its own gets the
 * SDK's, which runs main inside the default window. (Constructors run
 * from __main, in the SDK's static library, which compiled WinMain or
 * main calls first.) */
#include <stdlib.h>
#include <process.h>
#include <brimrt_sdk.h>

#define SW_SHOWDEFAULT 10
__declspec(dllimport) void *__stdcall GetModuleHandleA(const char *name);

int __stdcall WinMain(void *instance, void *previous, char *command_line, int show);

void WinMainCRTStartup(void) {
    __brt_relocate_image();
    __brt_sdk_init();
    exit(WinMain(GetModuleHandleA(0), 0, _LpCmdLine ? _LpCmdLine : "", SW_SHOWDEFAULT));
}
