// The narrow environment built at start-up from the operating system's
// block, then the inherited handles that it carries.
#include <process.h>
#include <stdlib.h>
#include "core/startup.h"
#include "env/table.h"

namespace brt::startup {

void init_environment() {
    if (environ) return;
    // The block is a run of NUL-terminated strings closed by an empty one.
    const char *block = static_cast<const char *>(_Envptr);
    size_t n = 0, size = 0;
    if (block)
        while (block[size]) {
            size += env::length(block + size) + 1;
            ++n;
        }
    auto *text = static_cast<char *>(heap::allocate(size ? size : 1));
    auto **list = static_cast<char **>(heap::allocate(5 * n + 4));
    if (text && list) {
        for (size_t k = 0; k < size; ++k) text[k] = block[k];
        char *p = text;
        for (size_t i = 0; i < n; ++i) {
            list[i] = p;
            p += env::length(p) + 1;
        }
        list[n] = nullptr;
        auto *bytes = reinterpret_cast<unsigned char *>(list + n + 1);
        for (size_t i = 0; i < n; ++i) bytes[i] = 0;
        env::table<env::narrow>::take(list, bytes);
    } else {
        heap::release(text);
        heap::release(list);
    }
    parse_inherited_handles();
}

}  // namespace brt::startup
