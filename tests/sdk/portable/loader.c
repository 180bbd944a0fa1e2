/* Loads cxxdll.dll at run time and unloads it before the program ends:
 * the DLL's static destructor runs at the unload, not at exit. */
#include <windows.h>
#include <stdio.h>
#include "check.h"

int main(void) {
    HMODULE dll = LoadLibraryA("cxxdll.dll");
    CHECK(dll != NULL);
    if (!dll) return 1;
    int (*value)(void) = (int (*)(void))GetProcAddress(dll, "cxxdll_value");
    CHECK(value && value() == 47);
    CHECK(FreeLibrary(dll));
    printf("unloaded\n");
    return CHECK_DONE("loader");
}
