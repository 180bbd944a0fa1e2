/* A DLL of the program's own, with its DllMain. */
#include <windows.h>
#include <stdio.h>

/* Counts process attaches in DllMain and reports the count through exported functions, so a
   program using the DLL can tell that its entry point ran. */
static int attached;
static char *greeting = "plugin";

__declspec(dllexport) int plugin_state(void) {
    return attached;
}

__declspec(dllexport) int plugin_describe(char *buf, size_t size) {
    return snprintf(buf, size, "%s attached %d", greeting, attached);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) ++attached;
    return TRUE;
}
