// Lines: fgets, gets, fputs and puts.
#include <stdio.h>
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
    while (limit < 0 || p - buf < limit) {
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
    bool unbuffered = fp->flags & SF_NOBUF;
    if (unbuffered) fp->flags = (fp->flags & ~SF_NOBUF) | SF_LINEBUF;
    int n = 0;
    bool failed = false;
    for (; s[n]; ++n) {
        if (put_char(static_cast<unsigned char>(s[n]), fp) == -1) {
            failed = true;
            break;
        }
    }
    if (unbuffered) {
        fp->flags = (fp->flags & ~SF_LINEBUF) | SF_NOBUF;
        if (!failed && flush(fp)) failed = true;
    }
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
