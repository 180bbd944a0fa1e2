// The lock of child-process starts. A command pipe redirects a standard
// handle of the whole process while it starts its command, and its pipe's
// ends are inheritable until then: the lock keeps every other start from
// handing that redirection or those ends to a child of its own.
#pragma once
#include <brimrt.h>

namespace brt::process {

extern __semaphore start_lock;

// Holds the lock (recursively: a command pipe's start creates its process
// through the front door, which takes it again).
struct start_guard {
    start_guard();
    ~start_guard();
    start_guard(const start_guard &) = delete;
};

}  // namespace brt::process
