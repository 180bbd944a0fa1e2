/* The default windowing system: text consoles inside one application
 * window for programs built for the GUI subsystem (brimcc -mwindows).
 * The standard handles and every file opened under the name "con" read
 * and write text in the window's consoles. */
#ifndef _DEFWIN_H_INCLUDED
#define _DEFWIN_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>

_BRT_BEGIN

typedef int (__cdecl *__default_main)(int argc, char **argv);

/* Starts the windowing system, runs main in it, waits for the user to
 * close the window and returns main's result; 0 when the window could
 * not be made. What a GUI program's WinMain calls. */
int __stdcall _DefaultWinMain(void *instance, void *previous, char *command_line,
                              int show, __default_main main);

/* Starts the windowing system for a program with a WinMain of its own;
 * 1, or 0 when it could not be started. */
_BRT_API(int, __InitDefaultWin, (void));
_BRT_API(void, __FiniDefaultWin, (void));

/* The console of handle h is destroyed when h is closed. */
_BRT_API(int, _dwDeleteOnClose, (int h));
/* The application window's title, and the title of handle h's console. */
_BRT_API(int, _dwSetAppTitle, (const char *title));
_BRT_API(int, _dwSetConTitle, (int h, const char *title));
/* Dispatches the window's pending messages once; returns 1. */
_BRT_API(int, _dwYield, (void));
/* Closes the window; the program then ends without waiting for the user. */
_BRT_API(int, _dwShutDown, (void));
/* Replaces the About box's caption and/or text (null keeps that part). */
_BRT_API(int, _dwSetAboutDlg, (const char *caption, const char *text));

_BRT_END
#include <_brt_end.h>
#endif
