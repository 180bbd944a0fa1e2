/*
 * Starts a child process on redirected standard handles, feeds its input and gathers both output
 * streams and the exit code. run_program makes three pipes, hands the child's ends to
 * start_program and closes its own copies of them. It then reads both outputs side by side until
 * they end, and only after that waits for the process.
 */
#include "run_program.h"
#include <windows.h>
#include <cstdlib>
#include <thread>

std::string program_path(const std::string &name) {
    const char *dir = std::getenv("BRT_PROGRAMS");
    std::string base = dir ? dir : ".";
    // The folder is a Unix path when it comes from the build; Wine maps / to Z:.
    if (!base.empty() && base[0] == '/') base = "Z:" + base;
    for (char &c : base)
        if (c == '/') c = '\\';
    return base + "\\" + name;
}

namespace {
void drain(HANDLE pipe, std::string *into) {
    char buf[4096];
    DWORD n;
    while (ReadFile(pipe, buf, sizeof buf, &n, nullptr) && n) into->append(buf, n);
}
}  // namespace

void *start_program(const std::string &application, const std::string &command_line, void *in,
                    void *out, void *err) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    std::string cmd = command_line;
    if (!CreateProcessA(application.c_str(), cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &si, &pi))
        return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

program_result run_program(const std::string &application, const std::string &command_line,
                           const std::string &input) {
    program_result r;
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE out_r, out_w, err_r, err_w, in_r, in_w;
    CreatePipe(&out_r, &out_w, &sa, 0);
    CreatePipe(&err_r, &err_w, &sa, 0);
    CreatePipe(&in_r, &in_w, &sa, 0);
    // The child inherits every inheritable handle, so the parent's ends are excluded; a child
    // holding in_w would never see its own standard input end.
    SetHandleInformation(out_r, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(err_r, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(in_w, HANDLE_FLAG_INHERIT, 0);
    HANDLE process = start_program(application, command_line, in_r, out_w, err_w);
    // A pipe read ends only when no write handle is left; with these copies open, drain would
    // block after the child's exit.
    CloseHandle(out_w);
    CloseHandle(err_w);
    CloseHandle(in_r);
    if (!process) {
        r.err = "CreateProcess failed for " + application;
        CloseHandle(out_r);
        CloseHandle(err_r);
        CloseHandle(in_w);
        return r;
    }
    // Standard error has its own reader, since a child blocked on a full error pipe would never
    // finish its standard output.
    std::thread err_reader(drain, err_r, &r.err);
    DWORD written;
    if (!input.empty()) WriteFile(in_w, input.data(), (DWORD)input.size(), &written, nullptr);
    // Closing the last write handle is what gives the child end of file.
    CloseHandle(in_w);
    drain(out_r, &r.out);
    err_reader.join();
    WaitForSingleObject(process, INFINITE);
    GetExitCodeProcess(process, &r.exit_code);
    CloseHandle(process);
    CloseHandle(out_r);
    CloseHandle(err_r);
    return r;
}
