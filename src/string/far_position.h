// A far tokenizer position kept in the thread's data block: the step runs
// on it as a cursor, and the slot gets the moved position back.
#pragma once
#include "core/thread_data.h"
#include "string/far_access.h"

namespace brt::str {

template <class Step> _far_ptr with_far_position(brt::far_ptr &slot, Step step) {
    far_cursor<char> position{reinterpret_cast<uint32_t>(slot.offset), slot.selector};
    far_cursor<char> token = step(position);
    slot.offset = reinterpret_cast<void *>(position.off);
    slot.selector = position.sel;
    return far_pointer(token);
}

}  // namespace brt::str
