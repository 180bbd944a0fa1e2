// Lines: fgets, gets, fputs and puts.
#include <stdio.h>
#include <string.h>
#include "stdio/call_buffer.h"
#include "stdio/scan.h"
#include "stdio/stream.h"

namespace brt::stdio {

namespace {

// Reads up to limit characters (a negative limit: no limit) into buf,
// stopping after a line feed; keep_newline says whether it is stored.
char *read_line(char *buf, int limit, FILE *fp, bool keep_newline) {
    if (!orient(fp, BYTE_ORIENTED)) return nullptr;
    prompt(fp);
    locks::handle_guard hold(fp->handle);
    unsigned saved = fp->flags & (SF_EOF | SF_ERR);
    fp->flags &= ~(SF_EOF | SF_ERR);
    char *p = buf;
    int c = 0;
    if (fp->flags & SF_READ) settle_for_read(fp);
    while (limit < 0 || p - buf < limit) {
        // Runs of plain bytes are copied from the buffer at once; a line
        // feed ends the run, and in text mode so do carriage returns and
        // Ctrl-Z, which take the way of get_char.
        if (fp->count > 0 && (fp->flags & SF_READ)) {
            int k = fp->count;
            if (limit >= 0 && limit - (p - buf) < k) k = static_cast<int>(limit - (p - buf));
            const unsigned char *q = fp->cur;
            int i = (fp->flags & SF_BINARY) ? find_line_feed(q, k) : find_text_stop(q, k);
            memcpy(p, q, static_cast<size_t>(i));
            p += i;
            fp->cur += i;
            fp->count -= i;
            if (i < k && q[i] == '\n') {
                ++fp->cur;
                --fp->count;
                if (keep_newline) *p++ = '\n';
                c = '\n';
                break;
            }
            if (i == k && fp->count > 0) continue;
            if (limit >= 0 && p - buf >= limit) break;
        }
        c = get_char(fp);
        if (c == -1) break;
        if (c == '\n') {
            if (keep_newline) *p++ = '\n';
            break;
        }
        *p++ = static_cast<char>(c);
    }
    char *result = buf;
    if (c == -1 && (p == buf || (fp->flags & SF_ERR)))
        result = nullptr;
    else
        *p = 0;
    fp->flags |= saved;
    return result;
}

int write_text(const char *s, FILE *fp) {
    if (!orient(fp, BYTE_ORIENTED)) return -1;
    locks::handle_guard hold(fp->handle);
    ensure_buffer(fp);
    unbuffered_call call(fp, SF_LINEBUF);
    size_t len = strlen(s);
    int n = static_cast<int>(put_run(reinterpret_cast<const unsigned char *>(s), len, fp));
    bool failed = static_cast<size_t>(n) != len;
    if (call.finish() && !failed) failed = true;
    return failed ? -1 : n;
}

}  // namespace

}  // namespace brt::stdio

using namespace brt::stdio;

extern "C" {

// n of 1 stores an empty string (there is room for nothing else); n below
// 1 has no room even for the terminator and gives null.
char *fgets(char *buf, int n, FILE *fp) {
    if (n < 1) return nullptr;
    return read_line(buf, n - 1, fp, true);
}

char *gets(char *buf) { return read_line(buf, -1, stdin, false); }

int fputs(const char *s, FILE *fp) { return write_text(s, fp); }

int puts(const char *s) {
    int n = fputs(s, stdout);
    if (n == -1) return -1;
    return fputc('\n', stdout) == '\n' ? n + 1 : -1;
}

}
