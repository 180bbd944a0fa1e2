// read: one transfer in binary mode; in text mode carriage returns are
// dropped and Ctrl-Z ends the data.
#include <io.h>
#include <stdint.h>
#include "core/errors.h"
#include "core/locks.h"
#include "io/console_hooks.h"
#include "io/handle_table.h"
#include "io/transfer.h"

namespace brt::io {

namespace {

constexpr unsigned char CR = 0x0D, CTRL_Z = 0x1A;

// Four bytes at once: whether any of them is a carriage return or Ctrl-Z.
inline bool has_dropped_byte(uint32_t w) {
    uint32_t a = w ^ 0x0D0D0D0Du, b = w ^ 0x1A1A1A1Au;
    return (((a - 0x01010101u) & ~a) | ((b - 0x01010101u) & ~b)) & 0x80808080u;
}

// Reads into buf, translating in place. Transfers again (for the bytes
// that were dropped) only after a full transfer: a short one means the
// file ended or a pipe gave what it had, and asking again would wait.
int read_text(int h, unsigned flags, unsigned char *buf, unsigned len) {
    unsigned char *out = buf;
    unsigned remaining = len;
    for (;;) {
        DWORD n;
        if (!device_read(h, out, remaining, &n)) {
            DWORD code = GetLastError();
            if (code == ERROR_BROKEN_PIPE) break;  // end of file
            return fail_dos(code);
        }
        if (n == 0) break;
        const unsigned char *src = out, *const end = out + n;
        unsigned char *dst = out;
        while (src < end) {
            if (end - src >= 4) {
                uint32_t w;
                __builtin_memcpy(&w, src, 4);
                if (!has_dropped_byte(w)) {
                    __builtin_memcpy(dst, &w, 4);
                    src += 4;
                    dst += 4;
                    continue;
                }
            }
            unsigned char c = *src++;
            if (c == CR) continue;
            if (c == CTRL_Z) {
                // Rest just after the Ctrl-Z, so that the next read goes on
                // with the byte that follows it.
                LONG back = static_cast<LONG>(src - end);
                if (back && !window::bound_console(h, window::console_read))
                    SetFilePointer(os_handle(h), back, nullptr, FILE_CURRENT);
                return static_cast<int>(dst - buf);
            }
            *dst++ = c;
        }
        unsigned kept = static_cast<unsigned>(dst - out);
        out = dst;
        remaining -= kept;
        if ((flags & HF_ISTTY) || remaining == 0) break;
        if (n < remaining + kept && out != buf) break;
    }
    return static_cast<int>(out - buf);
}

}  // namespace

int read_handle(int h, void *buf, unsigned len) {
    unsigned flags = get_handle_flags(h);
    if (!flags) return fail(EBADF);
    locks::handle_guard hold(h);
    if (!(flags & HF_READ)) return fail(EACCES);
    if (!buf && len) return fail(EINVAL);
    if (!(flags & HF_BINARY)) return read_text(h, flags, static_cast<unsigned char *>(buf), len);
    DWORD n;
    if (device_read(h, buf, len, &n)) return static_cast<int>(n);
    DWORD code = GetLastError();
    return code == ERROR_BROKEN_PIPE ? 0 : fail_dos(code);
}

}  // namespace brt::io

extern "C" int read(int h, void *buf, unsigned int len) { return brt::io::read_handle(h, buf, len); }
