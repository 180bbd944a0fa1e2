/*
 * Encodes a wide name character by character into a fixed buffer. A null name gives an empty
 * string, as a failure does, and at most 519 bytes precede the terminator.
 */
#include "nls/names.h"
#include "nls/convert.h"

namespace brt::nls {

void narrow_name(const wchar_t *name, char (&out)[narrow_name_size]) {
    out[0] = 0;
    if (!name) return;
    size_t used = 0;
    for (; *name; ++name) {
        char text[2];
        int length = encode(*name, text);
        // The last byte is kept for the terminator.
        if (length < 0 || used + static_cast<size_t>(length) >= narrow_name_size) {
            out[0] = 0;
            return;
        }
        for (int i = 0; i < length; ++i) out[used++] = text[i];
    }
    out[used] = 0;
}

}  // namespace brt::nls
