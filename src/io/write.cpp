// write: binary handles in one transfer; text handles through a stack
// buffer that puts a carriage return before every line feed. Also the
// zero fill of the gap that a forward seek left.
#include <io.h>
#include "core/errors.h"
#include "core/locks.h"
#include "io/handle_table.h"
#include "io/stack_room.h"
#include "io/transfer.h"

extern "C" void stack_overflow_exit() __asm__("___STKOVERFLOW");

namespace brt::io {

namespace {

constexpr unsigned char CR = 0x0D, LF = 0x0A;

// Writes the translation of src through a buffer of N bytes; one system
// call per full buffer.
template <unsigned N>
__attribute__((noinline)) int write_translated(int h, const unsigned char *src, unsigned len) {
    unsigned char buf[N];
    unsigned fill = 0;      // bytes in buf
    unsigned consumed = 0;  // caller bytes whose translation is all in buffers so far
    unsigned done = 0;      // caller bytes whose translation is all written
    // Writes the buffer out; false when the write failed or fell short,
    // with *result the return value of write.
    auto flush = [&](bool lf_follows, int *result) {
        DWORD n;
        if (!device_write(h, buf, fill, &n)) {
            *result = fail_nt();
            return false;
        }
        if (n < fill) {
            // Count the caller bytes that were written whole: every byte
            // written completes one, except an added carriage return.
            unsigned whole = n;
            for (unsigned q = 0; q < n; ++q)
                if (buf[q] == CR && (q + 1 < fill ? buf[q + 1] == LF : lf_follows)) --whole;
            set_errno(ENOSPC);
            *result = static_cast<int>(done + whole);
            return false;
        }
        done = consumed;
        fill = 0;
        return true;
    };
    int result;
    for (unsigned i = 0; i < len; ++i) {
        unsigned char c = src[i];
        if (c == LF) {
            buf[fill++] = CR;
            if (fill == N && !flush(true, &result)) return result;
        }
        buf[fill++] = c;
        consumed = i + 1;
        if (fill == N && !flush(false, &result)) return result;
    }
    if (fill && !flush(false, &result)) return result;
    return static_cast<int>(len);
}

int write_text(int h, const void *buf, unsigned len) {
    unsigned room = stack_room();
    if (room < 176) {
        stack_overflow_exit();
        return fail(ENOMEM);  // a debugger took the message and let us go on
    }
    auto *src = static_cast<const unsigned char *>(buf);
    return room >= 560 ? write_translated<512>(h, src, len) : write_translated<128>(h, src, len);
}

const unsigned char zeros[512] = {};

// Writes zeros from the end of the file up to the position a forward seek
// left, so that the gap reads back as zeros.
int fill_gap(int h) {
    long cur = seek(h, 0, FILE_CURRENT);
    if (cur == -1) return -1;
    long end = seek(h, 0, FILE_END);
    if (end == -1) return -1;
    if (cur <= end) {
        long back = seek(h, cur, FILE_BEGIN);
        clear_handle_flags(h, HF_EXTENDED);
        return back == -1 ? -1 : 0;
    }
    clear_handle_flags(h, HF_EXTENDED);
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
