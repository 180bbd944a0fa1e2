/* A GUI program's source: WinMain, a window class and a message box. Only
 * compiled here (the GUI start-up belongs to the windowing part). */
#include <windows.h>
#include <stdio.h>
#include <string.h>

static LRESULT CALLBACK window_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
    (void)previous;
    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = window_proc;
    wc.hInstance = instance;
    wc.lpszClassName = "brim_test";
    if (!RegisterClassA(&wc)) return 1;
    char text[64];
    snprintf(text, sizeof text, "args: %s", command_line);
    MessageBoxA(NULL, text, "brimrt", MB_OK);
    HWND w = CreateWindowA("brim_test", "brim", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, NULL, NULL, instance, NULL);
    ShowWindow(w, show);
    MSG m;
    while (GetMessageA(&m, NULL, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return (int)m.wParam;
}
