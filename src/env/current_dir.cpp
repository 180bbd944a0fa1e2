// The current directory and drive, and making and removing directories.
#include <direct.h>
#include "core/errors.h"
#include "env/path_chars.h"
#include "heap/heap.h"

namespace brt::env {

unsigned current_drive() {
    char cwd[MAX_PATH];
    if (!GetCurrentDirectoryA(MAX_PATH, cwd)) return 0;
    unsigned c = static_cast<unsigned char>(cwd[0]) | 0x20;
    return c - 0x60;
}

bool set_drive(unsigned drive) {
    // The letter, ":" and ".": the remembered current directory of that drive.
    char name[4] = {static_cast<char>(0x60 + drive), ':', '.', 0};
    if (drive < 1 || drive > 26) {
        fail_dos(ERROR_INVALID_DRIVE);
        return false;
    }
    if (!SetCurrentDirectoryA(name)) {
        fail_nt();
        return false;
    }
    return true;
}

namespace {

// The text of n units (without null) into buf, or a new block of at least
// size units when buf is null.
template <class Char>
Char *deliver(const Char *text, size_t n, Char *buf, size_t size) {
    if (!buf) {
        size_t units = size > n + 1 ? size : n + 1;
        buf = static_cast<Char *>(heap::allocate(units * sizeof(Char)));
        if (!buf) {
            set_errno(ENOMEM);
            return nullptr;
        }
    } else if (size < n + 1) {
        set_errno(ERANGE);
        return nullptr;
    }
    for (size_t i = 0; i < n; ++i) buf[i] = text[i];
    buf[n] = 0;
    return buf;
}

template <class Char>
Char *getcwd_any(Char *buf, size_t size) {
    Char cwd[MAX_PATH];
    DWORD n = io::current_directory(MAX_PATH, cwd);
    if (!n) {
        fail_nt();
        return nullptr;
    }
    if (n >= MAX_PATH) {  // longer than any name the library hands out
        set_errno(ERANGE);
        return nullptr;
    }
    return deliver(cwd, n, buf, size);
}

// Another drive's directory is read by making that drive current for a
// moment. Switching back by drive letter alone would land in the root of
// the first drive (the system remembers no directory per drive for a
// process), so the full directory is put back instead.
template <class Char>
Char *getdcwd_any(int drive, Char *buf, size_t size) {
    Char saved[MAX_PATH];
    if (drive != 0) {
        DWORD n = io::current_directory(MAX_PATH, saved);
        if (!n || n >= MAX_PATH) {
            if (!n) fail_nt();
            else set_errno(ERANGE);
            return nullptr;
        }
        if (!set_drive(static_cast<unsigned>(drive))) return nullptr;
        if (current_drive() != static_cast<unsigned>(drive)) {
            set_current_directory(saved);
            return nullptr;
        }
    }
    Char cwd[MAX_PATH];
    Char *got = get_cwd(cwd, MAX_PATH);
    if (drive != 0) {
        int e = errno_value();
        set_current_directory(saved);
        set_errno(e);
    }
    if (!got) return nullptr;
    return deliver(cwd, length(cwd), buf, size);
}

template <class Char, BOOL (*call)(const Char *)>
int path_call(const Char *path) {
    if (!path) return fail(EINVAL);
    return call(path) ? 0 : fail_nt();
}

}  // namespace

}  // namespace brt::env

using namespace brt::env;

extern "C" {
char *getcwd(char *buf, size_t size) { return getcwd_any(buf, size); }
wchar_t *_wgetcwd(wchar_t *buf, size_t size) { return getcwd_any(buf, size); }
char *_getdcwd(int drive, char *buf, size_t size) { return getdcwd_any(drive, buf, size); }
wchar_t *_wgetdcwd(int drive, wchar_t *buf, size_t size) { return getdcwd_any(drive, buf, size); }
int chdir(const char *path) { return path_call<char, set_current_directory>(path); }
int _wchdir(const wchar_t *path) { return path_call<wchar_t, set_current_directory>(path); }
int mkdir(const char *path) { return path_call<char, create_directory>(path); }
int _wmkdir(const wchar_t *path) { return path_call<wchar_t, create_directory>(path); }
int rmdir(const char *path) { return path_call<char, remove_directory>(path); }
int _wrmdir(const wchar_t *path) { return path_call<wchar_t, remove_directory>(path); }
unsigned _getdrive(void) { return current_drive(); }

unsigned _getdiskfree(unsigned drive, disk_space_record *info) {
    if (!info) return static_cast<unsigned>(brt::fail(EINVAL));
    char root[4] = {static_cast<char>(0x40 + drive), ':', '\\', 0};
    DWORD spc, bps, free_clusters, clusters;
    if (!GetDiskFreeSpaceA(drive ? root : nullptr, &spc, &bps, &free_clusters, &clusters))
        return static_cast<unsigned>(brt::fail_nt());
    info->cluster_count = clusters;
    info->free_cluster_count = free_clusters;
    info->sectors_per_cluster = spc;
    info->bytes_per_sector = bps;
    return 0;
}
}
