// Scratch files for the stream tests, made and read with Win32 alone.
#pragma once
#include <windows.h>
#include <string>

// Keeps one uniquely named file per test. The path is deleted on construction and again on
// destruction, so a test starts without leftovers; put_file then fills it and file_bytes reads it
// back without going through the streams being tested.
struct scratch_file {
    std::string path;
    explicit scratch_file(const std::string &name) : path("st_" + name + ".tmp") { remove(); }
    ~scratch_file() { remove(); }
    void remove() const {
        // DeleteFileA refuses a read-only file, so the attributes are reset first. When no file
        // exists, both calls fail and nothing changes.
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

// What the file holds now, read past any handle the library keeps open.
inline std::string file_bytes(const std::string &path) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    std::string out;
    // The marker keeps an absent file distinct from an empty one, which gives "".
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
