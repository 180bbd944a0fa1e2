// A C++ DLL of the program's own: a static object with a destructor, an
// exception thrown and caught inside the DLL, windows.h from C++.
#include <stdio.h>
#include <windows.h>

struct Tracker {
    int value;
    Tracker() : value(42) {}
    ~Tracker() {
        printf("dll global destroyed\n");
        fflush(stdout);
    }
};
static Tracker tracker;

extern "C" __declspec(dllexport) int cxxdll_value() {
    try {
        throw 5;
    } catch (int x) {
        return tracker.value + x;
    }
}
