// Scratch files for the tests, made and read with Win32 alone so that the
// library under test never checks itself. Each test program runs in a
// folder of its own.
#pragma once
#include <windows.h>
#include <string>

// A file name in the test's folder that is deleted (read-only or not) when
// the object goes away.
struct scratch_file {
    std::string path;
    explicit scratch_file(const std::string &name) : path("t_" + name + ".tmp") { remove(); }
    ~scratch_file() { remove(); }
    void remove() const {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
    }
    const char *c_str() const { return path.c_str(); }
};

inline void put_file(const std::string &path, const std::string &bytes) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD n = 0;
    if (!bytes.empty()) WriteFile(f, bytes.data(), (DWORD)bytes.size(), &n, nullptr);
    CloseHandle(f);
}

inline std::string file_bytes(const std::string &path) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    std::string out;
    if (f == INVALID_HANDLE_VALUE) return "<missing>";
    char buf[4096];
    DWORD n;
    while (ReadFile(f, buf, sizeof buf, &n, nullptr) && n) out.append(buf, n);
    CloseHandle(f);
    return out;
}

inline bool file_exists(const std::string &path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The number of Win32 handles the process holds. Where GetProcessHandleCount
// gives nothing (Wine), the handle values in use are counted instead: they
// are small multiples of 4, handed out lowest first.
inline DWORD process_handle_count() {
    DWORD n = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &n) && n) return n;
    // Past the highest value in use, a run of 256 free ones ends the count.
    DWORD flags;
    for (ULONG_PTR v = 4, free_run = 0; free_run < 256; v += 4) {
        if (GetHandleInformation(reinterpret_cast<HANDLE>(v), &flags))
            ++n, free_run = 0;
        else
            ++free_run;
    }
    return n;
}
