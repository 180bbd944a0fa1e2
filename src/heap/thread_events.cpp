// The library's start and its thread detach, as the thread caches learn
// of them.
#include "core/startup.h"
#include "heap/thread_cache.h"

namespace brt::startup {
void heap_start() { heap::thread_cache::configure(); }
void heap_thread_ending() { heap::thread_cache::thread_ending(); }
}  // namespace brt::startup
