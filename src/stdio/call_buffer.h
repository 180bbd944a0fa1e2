// An unbuffered stream buffered for the length of one call (fputs, a text
// fwrite, the printf family), so that the call's text goes out in one
// write at its end rather than a write per character. When the stream's
// own buffer is the one byte that unbuffered streams usually get, a
// buffer on the stack stands in for the call. The stream's handle lock is
// held throughout by the caller.
#pragma once
#include "stdio/stream.h"

namespace brt::stdio {

class unbuffered_call {
public:
    static constexpr unsigned size = 512;

    // mode: the buffering the call runs under (SF_FULLBUF or SF_LINEBUF).
    unbuffered_call(FILE *fp, unsigned mode) : fp_(fp), mode_(mode), active_((fp->flags & SF_NOBUF) != 0) {
        if (!active_) return;
        fp->flags = (fp->flags & ~SF_NOBUF) | mode;
        if (fp->buffer_size < size && fp->count == 0 && !(fp->flags & SF_DIRTY)) {
            own_base_ = fp->link->base;
            own_size_ = fp->buffer_size;
            fp->link->base = fp->cur = stack_;
            fp->buffer_size = size;
        }
    }
    // Makes the stream unbuffered again and writes what the call left:
    // true when that write failed. Does nothing for a buffered stream.
    bool finish() {
        if (!active_) return false;
        active_ = false;
        fp_->flags = (fp_->flags & ~mode_) | SF_NOBUF;
        bool failed = flush(fp_) != 0;
        if (own_base_) {
            fp_->link->base = fp_->cur = own_base_;
            fp_->buffer_size = own_size_;
            fp_->count = 0;
        }
        return failed;
    }
    ~unbuffered_call() { finish(); }
    unbuffered_call(const unbuffered_call &) = delete;
    unbuffered_call &operator=(const unbuffered_call &) = delete;

private:
    FILE *fp_;
    unsigned mode_;
    bool active_;
    unsigned char *own_base_ = nullptr;
    unsigned own_size_ = 0;
    unsigned char stack_[size];
};

}  // namespace brt::stdio
