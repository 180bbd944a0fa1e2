// The lock of child-process starts.
#include "process/start_lock.h"
#include "core/locks.h"

namespace brt::process {

__semaphore start_lock;

start_guard::start_guard() { locks::access(&start_lock); }
start_guard::~start_guard() { locks::release(&start_lock); }

}  // namespace brt::process
