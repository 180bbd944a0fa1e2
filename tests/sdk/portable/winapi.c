/* A program that includes windows.h with the C headers, as Windows
 * programs do, and mixes Win32 calls with the C library. */
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <stdlib.h>
#include <wchar.h>
#include "check.h"

int main(int argc, char **argv) {
    DWORD start = GetTickCount();
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(NULL, path, sizeof path);
    CHECK(n > 0 && n == strlen(path));
    const char *base = strrchr(path, '\\');
    CHECK(base && _stricmp(base + 1, "winapi.exe") == 0);
    CHECK(argc >= 1 && strstr(argv[0], "winapi") != NULL);

    wchar_t wide[32];
    int units = MultiByteToWideChar(CP_ACP, 0, "brimrt", -1, wide, 32);
    CHECK(units == 7 && wcslen(wide) == 6 && wcscmp(wide, L"brimrt") == 0);
    CHECK(lstrlenA("four") == 4);

    char env[64];
    CHECK(SetEnvironmentVariableA("BRIM_WINAPI_TEST", "yes"));
    CHECK(GetEnvironmentVariableA("BRIM_WINAPI_TEST", env, sizeof env) == 3 && strcmp(env, "yes") == 0);

    SYSTEMTIME st;
    GetLocalTime(&st);
    CHECK(st.wYear >= 2000 && st.wMonth >= 1 && st.wMonth <= 12);
    char text[32];
    CHECK(snprintf(text, sizeof text, "%04u-%02u", st.wYear, st.wMonth) == 7);

    void *block = HeapAlloc(GetProcessHeap(), 0, 64);
    CHECK(block != NULL);
    memset(block, 'x', 64);
    CHECK(HeapFree(GetProcessHeap(), 0, block));
    CHECK(GetTickCount() - start < 60000);
    /* Never reached in the test; it must compile and link. */
    if (argc > 99) MessageBoxA(NULL, "text", "caption", MB_OK);
    return CHECK_DONE("winapi");
}
