// The text conversions s and c (and S and C of the narrow engine): one
// character at a time into a byte or wide target.
#pragma once
#include "format/scan_state.h"

namespace brt::format {

// Stores one input character as a byte or a 16-bit unit, converting
// between the source's width and the target's; false when the character
// has no form in the target's width.
template <typename Char, typename Source>
bool scanner<Char, Source>::store_char(int c, bool wide_target, scan_target &t) {
    if (!wide) {
        if (!wide_target) {
            if (assigning()) t.put8(static_cast<unsigned>(c));
            return true;
        }
        char bytes[2] = {static_cast<char>(c), 0};
        size_t len = 1;
        if (nls::is_lead(static_cast<unsigned>(c))) {
            int trail = get();
            if (trail >= 0) {
                bytes[1] = static_cast<char>(trail);
                len = 2;
            }
        }
        wchar_t wc;
        if (mbtowc(&wc, bytes, len) < 0) return false;
        if (assigning()) t.put16(static_cast<unsigned short>(wc));
        return true;
    }
    if (wide_target) {
        if (assigning()) t.put16(static_cast<unsigned>(c));
        return true;
    }
    char bytes[4];
    int len = wctomb(bytes, static_cast<wchar_t>(c));
    if (len <= 0) return false;
    if (assigning()) {
        t.put8(static_cast<unsigned char>(bytes[0]));
        if (len > 1) t.put8(static_cast<unsigned char>(bytes[1]));
    }
    return true;
}

template <typename Char, typename Source>
int scanner<Char, Source>::scan_string(bool wide_target) {
    int count = 0;
    int c = skip_spaces(count);
    if (c < 0 || !take_first(c)) return 0;
    scan_target t = target();
    int n = 0;
    if (!wide && !wide_target && !t.far) {
        // Bytes into a near byte target: the common case, kept tight.
        char *p = t.p;
        const bool store = assigning();
        do {
            if (scan_space(c)) {
                unget(c);
                break;
            }
            if (store) *p++ = static_cast<char>(c);
            ++n;
        } while ((c = get_limited()) >= 0);
        if (store) *p = 0;
        return count + n;
    }
    do {
        if (scan_space(c)) {
            unget(c);
            break;
        }
        if (!store_char(c, wide_target, t)) return 0;
        ++n;
    } while ((c = get_limited()) >= 0);
    if (assigning()) {
        if (wide_target) t.put16(0);
        else t.put8(0);
    }
    return count + n;
}

template <typename Char, typename Source>
int scanner<Char, Source>::scan_chars(bool wide_target) {
    int limit = width_ < 0 ? 1 : width_;
    scan_target t = target();
    int n = 0;
    for (; n < limit; ++n) {
        int c = get();
        if (c < 0) break;
        if (!store_char(c, wide_target, t)) return 0;
    }
    return n;
}

}  // namespace brt::format
