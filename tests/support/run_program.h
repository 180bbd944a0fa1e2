// Runs a program built with brimcc as a child process and collects what it
// wrote and how it ended.
#pragma once
#include <string>

struct program_result {
    unsigned long exit_code = 0xFFFFFFFF;
    std::string out;
    std::string err;
};

// Full path of a test program in the programs folder (BRT_PROGRAMS).
std::string program_path(const std::string &name);

// Starts `application` with exactly `command_line` and the given standard
// handles (which must be inheritable, or null for none); returns the
// process handle, or null when it could not be started.
void *start_program(const std::string &application, const std::string &command_line, void *in,
                    void *out, void *err);

// Starts `application` with exactly `command_line` (the child's view of it)
// and waits for it. Standard input is empty unless `input` is given.
program_result run_program(const std::string &application, const std::string &command_line,
                           const std::string &input = "");
