// What the spawn tests share: the child probe, scratch folders with copies
// of it under other names, and the reports it writes.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "brt_core.h"
#include "run_program.h"
#include "scratch_files.h"

inline std::string probe_path() { return program_path("spawn_probe.exe"); }
inline std::string parent_path() { return program_path("spawn_parent.exe"); }

inline std::string full_path(const std::string &name) {
    char buf[MAX_PATH];
    DWORD n = GetFullPathNameA(name.c_str(), sizeof buf, buf, nullptr);
    return std::string(buf, n < sizeof buf ? n : 0);
}


// A folder of the test's own (full path), emptied and removed at the end.
struct scratch_dir {
    std::string path;
    explicit scratch_dir(const std::string &name) : path(full_path("d_" + name)) {
        clear(path);
        CreateDirectoryA(path.c_str(), nullptr);
    }
    ~scratch_dir() { clear(path); }
    std::string operator/(const std::string &name) const { return path + "\\" + name; }
    // A copy of the probe under the given name (sub-folders are made).
    std::string probe_as(const std::string &name) const {
        std::string dest = *this / name;
        for (size_t at = path.size() + 1; (at = dest.find('\\', at)) != std::string::npos; ++at)
            CreateDirectoryA(dest.substr(0, at).c_str(), nullptr);
        CopyFileA(probe_path().c_str(), dest.c_str(), FALSE);
        return dest;
    }
    static void clear(const std::string &dir) {
        WIN32_FIND_DATAA fd;
        HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &fd);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::string name = fd.cFileName;
                if (name == "." || name == "..") continue;
                std::string p = dir + "\\" + name;
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    clear(p);
                else
                    DeleteFileA(p.c_str());
            } while (FindNextFileA(find, &fd));
            FindClose(find);
        }
        RemoveDirectoryA(dir.c_str());
        DeleteFileA(dir.c_str());  // a file of that name left by a failed run
    }
};

// The lines of a report file, without their line ends.
inline std::vector<std::string> report_lines(const std::string &path) {
    std::string text = file_bytes(path);
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(at, nl - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = nl + 1;
    }
    return lines;
}

// The value after "key=" on the first line that starts so; "<none>" when
// no line does.
inline std::string report_value(const std::vector<std::string> &lines, const std::string &key) {
    for (const std::string &l : lines)
        if (l.compare(0, key.size() + 1, key + "=") == 0) return l.substr(key.size() + 1);
    return "<none>";
}

inline std::vector<std::string> report_values(const std::vector<std::string> &lines,
                                              const std::string &key) {
    std::vector<std::string> values;
    for (const std::string &l : lines)
        if (l.compare(0, key.size() + 1, key + "=") == 0) values.push_back(l.substr(key.size() + 1));
    return values;
}
