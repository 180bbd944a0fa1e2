/* The WinMain of a GUI program that has none of its own: main runs in the
 * default window, whose consoles are the standard input and output. */
#include <defwin.h>

int main(int argc, char **argv);

int __stdcall WinMain(void *instance, void *previous, char *command_line, int show) {
    return _DefaultWinMain(instance, previous, command_line, show, main);
}
