// The scan-set conversion [.
#pragma once
#include "format/scan_state.h"

namespace brt::format {

template <typename Char, typename Source>
int scanner<Char, Source>::scan_set(const Char *&fmt) {
    bool negate = false;
    if (*fmt == '^') {
        negate = true;
        ++fmt;
    }
    // The first member may be ']'; the set runs to the next ']' or the
    // end of the format.
    const Char *first = fmt;
    const Char *end = fmt;
    if (*end) ++end;
    while (*end && *end != ']') ++end;
    fmt = *end ? end + 1 : end;

    uint32_t map[8] = {};
    if (!wide)
        for (const Char *p = first; p < end; ++p) {
            unsigned u = text_unit(*p);
            map[u >> 5] |= 1u << (u & 31);
        }
    auto member = [&](int c) -> bool {
        unsigned u = static_cast<unsigned>(c);
        if (!wide) return map[u >> 5] & (1u << (u & 31));
        for (const Char *p = first; p < end; ++p)
            if (text_unit(*p) == u) return true;
        return false;
    };

    // The target takes the engine's width; l makes it wide in the narrow
    // engine and h makes it bytes in the wide one, as for s and c.
    const bool wide_target = wide ? !(flags_ & SCAN_SHORT) : (flags_ & SCAN_LONG) != 0;
    scan_target t = target();
    const bool store = assigning();
    int n = 0;
    for (;;) {
        int c = get_limited();
        if (c < 0) break;
        if (member(c) == negate) {
            unget(c);
            break;
        }
        if (wide != wide_target) {
            if (!store_char(c, wide_target, t)) return 0;
        } else if (store) {
            if (wide) t.put16(static_cast<unsigned>(c));
            else t.put8(static_cast<unsigned>(c));
        }
        ++n;
    }
    if (store && n > 0) {
        if (wide_target) t.put16(0);
        else t.put8(0);
    }
    return n;
}

}  // namespace brt::format
