// The library entry's thread attach and detach, as the thread caches
// learn of them.
#include "core/startup.h"
#include "heap/thread_cache.h"

namespace brt::startup {
void heap_thread_attaching() { heap::thread_cache::thread_attaching(); }
void heap_thread_attached() { heap::thread_cache::thread_attached(); }
void heap_thread_detaching() { heap::thread_cache::thread_detaching(); }
void heap_thread_ending() { heap::thread_cache::thread_ending(); }
}  // namespace brt::startup
