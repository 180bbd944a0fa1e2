/* Loads the system DLLs that brimrt.dll calls into only when it first
 * needs them: run with one mode.
 *   loaded   which of them are in the process at main
 *   upper    _mbsupr (which calls user32) and which are loaded after it
 *   threads  16 threads make their first _mbsupr call at the same moment
 */
#include <mbstring.h>
#include <process.h>
#include <stdio.h>
#include <string.h>

__declspec(dllimport) void *__stdcall GetModuleHandleA(const char *name);
__declspec(dllimport) void *__stdcall CreateEventA(void *security, int manual, int set, const char *name);
__declspec(dllimport) int __stdcall SetEvent(void *event);
__declspec(dllimport) unsigned long __stdcall WaitForSingleObject(void *handle, unsigned long ms);
__declspec(dllimport) unsigned long __stdcall WaitForMultipleObjects(unsigned long n, void *const *handles,
                                                                     int all, unsigned long ms);
__declspec(dllimport) long __stdcall InterlockedIncrement(long volatile *value);
__declspec(dllimport) void __stdcall Sleep(unsigned long ms);
#define INFINITE 0xFFFFFFFFul

static const char *const dlls[] = {"user32.dll", "gdi32.dll", "comdlg32.dll", "advapi32.dll"};

static void print_loaded(void) {
    for (int i = 0; i < 4; ++i)
        printf("%s %s%s", dlls[i], GetModuleHandleA(dlls[i]) ? "loaded" : "absent", i < 3 ? ", " : "\n");
}

static void *go;
static volatile long good;

static unsigned __stdcall upper_in_thread(void *arg) {
    unsigned char text[] = "first call";
    (void)arg;
    WaitForSingleObject(go, INFINITE);
    if (strcmp((char *)_mbsupr(text), "FIRST CALL") == 0) InterlockedIncrement(&good);
    return 0;
}

int main(int argc, char **argv) {
    const char *mode = argc > 1 ? argv[1] : "";
    if (strcmp(mode, "loaded") == 0) {
        print_loaded();
    } else if (strcmp(mode, "upper") == 0) {
        unsigned char text[] = "abc";
        printf("%s\n", (char *)_mbsupr(text));
        print_loaded();
    } else if (strcmp(mode, "threads") == 0) {
        void *threads[16];
        go = CreateEventA(NULL, 1, 0, NULL);
        for (int i = 0; i < 16; ++i) threads[i] = (void *)_beginthreadex(NULL, 0, upper_in_thread, NULL, 0, NULL);
        Sleep(50);
        SetEvent(go);
        WaitForMultipleObjects(16, threads, 1, INFINITE);
        printf("%ld of 16 threads upper-cased\n", good);
    } else {
        return 2;
    }
    return 0;
}
