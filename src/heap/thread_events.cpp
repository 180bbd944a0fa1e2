// The library entry's thread attach and detach, as the thread caches
// learn of them.
#include "core/startup.h"
#include "heap/thread_cache.h"

namespace brt::startup {
void heap_thread_started() { heap::thread_cache::thread_started(); }
void heap_thread_ending() { heap::thread_cache::thread_ending(); }
}  // namespace brt::startup
