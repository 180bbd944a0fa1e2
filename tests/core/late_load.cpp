// A thread that exists before brimrt.dll is loaded: thread attach never
// ran for it, so its first errno access must create its thread data.
// A plain program (not linked to brimrt) loads the library itself.
#include <windows.h>
#include <cstdio>

namespace {

using errno_ptr_fn = int *(*)();
using threadid_fn = int *(*)();

struct shared {
    HANDLE loaded;
    errno_ptr_fn errno_ptr;
    threadid_fn threadid;
    int *errno_seen;
    int id_seen;
    int errno_value;
};

DWORD WINAPI early_thread(LPVOID param) {
    auto *s = static_cast<shared *>(param);
    WaitForSingleObject(s->loaded, INFINITE);
    s->errno_seen = s->errno_ptr();
    *s->errno_seen = 77;
    s->errno_value = *s->errno_ptr();
    s->id_seen = *s->threadid();
    return 0;
}

}  // namespace

int main() {
    shared s{};
    s.loaded = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD early_id;
    HANDLE t = CreateThread(nullptr, 0, early_thread, &s, 0, &early_id);
    HMODULE lib = LoadLibraryA("brimrt.dll");
    if (!lib) {
        std::printf("cannot load brimrt.dll\n");
        return 1;
    }
    s.errno_ptr = reinterpret_cast<errno_ptr_fn>(GetProcAddress(lib, "__get_errno_ptr_"));
    s.threadid = reinterpret_cast<threadid_fn>(GetProcAddress(lib, "__threadid_"));
    if (!s.errno_ptr || !s.threadid) return 2;
    *s.errno_ptr() = 5;
    SetEvent(s.loaded);
    WaitForSingleObject(t, INFINITE);
    int failures = 0;
    if (!s.errno_seen || s.errno_seen == s.errno_ptr()) ++failures;  // a block of its own
    if (s.errno_value != 77) ++failures;
    if (s.id_seen != static_cast<int>(early_id)) ++failures;
    if (*s.errno_ptr() != 5) ++failures;
    FreeLibrary(lib);  // process detach without process end
    std::printf("%d passed, %d failed\n", 4 - failures, failures);
    return failures ? 3 : 0;
}
