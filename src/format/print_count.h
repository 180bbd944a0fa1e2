// %n: the count of characters accepted so far, stored through the
// argument at the width its size letters give.
#pragma once
#include "format/print_state.h"

namespace brt::format {

template <class Ch, class Sink> inline void formatter<Ch, Sink>::store_count() {
    unsigned flags = s.flags;
    text_ref<char> t = take_pointer<char>(ap, flags);
    if (t.null()) return;
    int bytes = 4;
    if (isize == int_size::byte) bytes = 1;
    else if (isize == int_size::quad) bytes = 8;
    else if ((flags & SPEC_SHORT) && !(flags & SPEC_LONG)) bytes = 2;
    // The count is never negative: a 64-bit store is zero-extended.
    unsigned long long v = static_cast<unsigned>(s.count);
    if (!t.far) {
        void *p = const_cast<char *>(t.near);
        switch (bytes) {
        case 1: *static_cast<unsigned char *>(p) = static_cast<unsigned char>(v); break;
        case 2: *static_cast<unsigned short *>(p) = static_cast<unsigned short>(v); break;
        case 8: *static_cast<unsigned long long *>(p) = v; break;
        default: *static_cast<unsigned *>(p) = static_cast<unsigned>(v); break;
        }
        return;
    }
    str::far_cursor<char> p{t.off, t.sel};
    for (int i = 0; i < bytes; ++i) str::far_narrow::put(p + i, (v >> (8 * i)) & 0xFF);
}

}  // namespace brt::format
