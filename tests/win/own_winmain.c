/* A GUI program with a WinMain of its own: no default window unless it asks
 * for one. It tells how things stood through its exit code. */
#include <defwin.h>
#include <stdio.h>

int __stdcall WinMain(void *instance, void *previous, char *command_line, int show) {
    /* Nothing runs yet: the services answer 0. */
    if (_dwYield() != 0 || _dwSetAppTitle("x") != 0 || _dwShutDown() != 0) return 10;
    if (command_line[0] != 'w') return 20;
    if (__InitDefaultWin() != 1) return 30;
    if (_dwYield() != 1) return 40;
    printf("from WinMain\n");
    _dwShutDown();
    return 50;
}
