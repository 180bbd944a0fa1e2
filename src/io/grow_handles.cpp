// Growing the flag array of the handle table.
#include <io.h>
#include "core/errors.h"
#include "core/locks.h"
#include "heap/heap.h"
#include "io/handle_table.h"

namespace brt::io {

namespace {
// Below this many entries the array's byte size cannot overflow.
constexpr unsigned max_table_size = 0x3FFFFFFF;
// False while handle_flags is still the static start-up array.
bool flags_on_heap;
}

int grow_handles(int n) {
    locks::stream_table_guard hold;
    if (n <= 0 || static_cast<unsigned>(n) <= handle_table_size) return handle_table_size;
    unsigned count = SetHandleCount(static_cast<UINT>(n));
    if (count <= handle_table_size) return handle_table_size;
    unsigned *grown = nullptr;
    if (count <= max_table_size) {
        // The first growth leaves the static start-up array behind.
        if (!flags_on_heap) {
            grown = static_cast<unsigned *>(heap::allocate(count * sizeof(unsigned)));
            if (grown)
                for (unsigned i = 0; i < handle_table_size; ++i) grown[i] = handle_flags[i];
        } else {
            grown = static_cast<unsigned *>(heap::reallocate(handle_flags, count * sizeof(unsigned)));
        }
    }
    if (!grown) {
        set_errno(ENOMEM);
        return handle_table_size;
    }
    flags_on_heap = true;
    for (unsigned i = handle_table_size; i < count; ++i) grown[i] = 0;
    handle_flags = grown;
    handle_table_size = count;
    return handle_table_size;
}

}  // namespace brt::io

extern "C" int _grow_handles(int n) { return brt::io::grow_handles(n); }
