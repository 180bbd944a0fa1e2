// write: binary handles in one transfer; text handles through a stack
// buffer that puts a carriage return before every line feed. Also the
// zero fill of the gap that a forward seek left.
#include <io.h>
#include <stdint.h>
#include "core/errors.h"
#include "core/locks.h"
#include "io/handle_table.h"
#include "io/stack_room.h"
#include "io/transfer.h"

extern "C" void stack_overflow_exit() __asm__("___STKOVERFLOW");

namespace brt::io {

namespace {

constexpr unsigned char CR = 0x0D, LF = 0x0A;

// Four bytes at once: whether any of them is a line feed.
inline bool has_line_feed(uint32_t w) {
    uint32_t x = w ^ 0x0A0A0A0Au;
    return ((x - 0x01010101u) & ~x & 0x80808080u) != 0;
}

// Writes the translation of src through a buffer of N bytes, one system
// call per buffer. A buffer is written out once it cannot take a
// carriage return and line feed pair, so a pair never straddles two.
template <unsigned N>
__attribute__((noinline)) int write_translated(int h, const unsigned char *src, unsigned len) {
    unsigned char buf[N];
    const unsigned char *const end = src + len;
    unsigned done = 0;  // caller bytes whose translation is all written
    while (src < end) {
        const unsigned char *const start = src;
        unsigned char *p = buf;
        for (;;) {
            // k caller bytes make at most 2k bytes: they fit without a
            // check of the buffer's end.
            unsigned room = static_cast<unsigned>(buf + N - p);
            unsigned k = static_cast<unsigned>(end - src);
            if (k > room / 2) k = room / 2;
            if (k == 0) break;
            const unsigned char *const stop = src + k;
            while (stop - src >= 4) {
                uint32_t w;
                __builtin_memcpy(&w, src, 4);
                if (!has_line_feed(w)) {
                    __builtin_memcpy(p, &w, 4);
                    p += 4;
                    src += 4;
                    continue;
                }
                for (int i = 0; i < 4; ++i) {
                    unsigned char c = *src++;
                    if (c == LF) *p++ = CR;
                    *p++ = c;
                }
            }
            while (src < stop) {
                unsigned char c = *src++;
                if (c == LF) *p++ = CR;
                *p++ = c;
            }
        }
        unsigned fill = static_cast<unsigned>(p - buf);
        DWORD n;
        if (!device_write(h, buf, fill, &n)) return fail_nt();
        if (n < fill) {
            // Count the caller bytes that were written whole: every byte
            // written completes one, except a carriage return put before
            // a line feed.
            unsigned whole = n;
            for (unsigned q = 0; q < n; ++q)
                if (buf[q] == CR && q + 1 < fill && buf[q + 1] == LF) --whole;
            set_errno(ENOSPC);
            return static_cast<int>(done + whole);
        }
        done += static_cast<unsigned>(src - start);
    }
    return static_cast<int>(len);
}

// With stack to spare, a larger buffer saves system calls.
constexpr unsigned large_buffer = 8192;

int write_text(int h, const void *buf, unsigned len) {
    unsigned room = stack_room();
    if (room < 176) {
        stack_overflow_exit();
        return fail(ENOMEM);  // a debugger took the message and let us go on
    }
    auto *src = static_cast<const unsigned char *>(buf);
    if (room >= large_buffer + 560) return write_translated<large_buffer>(h, src, len);
    if (room >= 560) return write_translated<512>(h, src, len);
    return write_translated<128>(h, src, len);
}

const unsigned char zeros[512] = {};

// Writes zeros from the end of the file up to the position a forward seek
// left, so that the gap reads back as zeros. Positions are 64-bit, so a
// file past 2 GiB is filled and the pointer put back exactly.
int fill_gap(int h) {
    HANDLE os = os_handle(h);
    long long cur, end;
    if (!move_pointer(os, 0, FILE_CURRENT, &cur) || !move_pointer(os, 0, FILE_END, &end))
        return fail_nt();
    clear_handle_flags(h, HF_EXTENDED);
    if (cur <= end) return move_pointer(os, cur, FILE_BEGIN, nullptr) ? 0 : fail_nt();
    while (end < cur) {
        unsigned piece = cur - end < 512 ? static_cast<unsigned>(cur - end) : 512;
        if (write_handle(h, zeros, piece) < 0) return -1;
        end += piece;  // a short piece is not retried
    }
    return 0;
}

}  // namespace

int write_handle(int h, const void *buf, unsigned len) {
    unsigned flags = get_handle_flags(h);
    if (!flags) return fail(EBADF);
    if (!(flags & HF_WRITE)) return fail(EACCES);
    if (!buf && len) return fail(EINVAL);
    locks::handle_guard hold(h);
    flags = handle_flags[h];
    if ((flags & HF_APPEND) &&
        SetFilePointer(os_handle(h), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER)
        return fail_nt();
    if ((flags & HF_EXTENDED) && fill_gap(h) < 0) return -1;
    if (len == 0) return 0;
    if (!(flags & HF_BINARY)) return write_text(h, buf, len);
    DWORD n;
    if (!device_write(h, buf, len, &n)) return fail_nt();
    if (n < len) {
        set_errno(ENOSPC);
        return static_cast<int>(n);
    }
    return static_cast<int>(len);
}

}  // namespace brt::io

extern "C" int write(int h, const void *buf, unsigned int len) {
    return brt::io::write_handle(h, buf, len);
}
