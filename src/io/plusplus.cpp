// The entry points of the compiler's stream class library.
#include <io.h>
#include "core/errors.h"
#include "io/handle_table.h"
#include "io/open_modes.h"
#include "io/status_mode.h"

namespace brt::io {

namespace {
// The stream class library's mode word.
enum : int {
    MODE_IN = 0x01,
    MODE_OUT = 0x02,
    MODE_APPEND = 0x08,
    MODE_TRUNC = 0x10,
    MODE_NOCREATE = 0x20,
    MODE_NOREPLACE = 0x40,
    MODE_TEXT = 0x80,
    MODE_BINARY = 0x100,
};
constexpr DWORD no_attributes = 0xFFFFFFFF;
}  // namespace

int open_for_stream(const char *name, int *mode, int prot) {
    if (!mode) return fail(EINVAL);
    int m = *mode, oflag;
    if ((m & MODE_IN) && (m & MODE_OUT))
        oflag = 0x02 | O_CREAT_FLAG;
    else if (m & MODE_IN)
        oflag = 0x00;
    else if (m & MODE_OUT)
        oflag = 0x01 | O_CREAT_FLAG;
    else
        return fail(EINVAL);
    if (m & MODE_APPEND) oflag |= O_APPEND_FLAG;
    if (m & MODE_TRUNC) oflag |= O_TRUNC_FLAG;
    if (m & MODE_NOCREATE) oflag &= ~O_CREAT_FLAG;
    if (m & MODE_BINARY) {
        oflag |= OPEN_BINARY_FLAG;
    } else {
        oflag |= OPEN_TEXT_FLAG;
        *mode = m | MODE_TEXT;
    }
    if (!name) return fail(EINVAL);
    if ((m & MODE_NOREPLACE) && GetFileAttributesA(name) != no_attributes) return fail(EEXIST);
    return open_path(name, oflag, SHARE_COMPAT_FLAG, prot);
}

// The mode word of an open handle: input and output from the status
// mode's owner bits (a device goes both ways), append and the translation
// mode from the handle's flags.
int stream_mode_of(int h, int *mode) {
    if (!mode) return fail(EINVAL);
    unsigned st;
    if (status_mode(h, &st) < 0) return -1;
    unsigned flags = get_handle_flags(h);
    int m = 0;
    if (st & 0x100) m |= MODE_IN;
    if ((st & 0x080) || (st & 0x2000)) m |= MODE_OUT;
    if (flags & HF_APPEND) m |= MODE_APPEND;
    m |= (flags & HF_BINARY) ? MODE_BINARY : MODE_TEXT;
    *mode = m;
    return 0;
}

}  // namespace brt::io

extern "C" {
int __plusplus_open(const char *name, int *mode, int prot) {
    return brt::io::open_for_stream(name, mode, prot);
}
int __plusplus_fstat(int h, int *mode) { return brt::io::stream_mode_of(h, mode); }
}
