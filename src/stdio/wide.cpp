// Wide characters on streams. Binary streams carry the 16-bit code unit,
// low byte first; text streams carry the character's multibyte form in
// the current code page.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include "core/errors.h"
#include "nls/mbcs.h"
#include "stdio/stream.h"

namespace brt::stdio {

namespace {

// Reads and writes wide characters on top of the byte transfers read_bytes and write_bytes. Input
// runs from fgetwc or read_wide_line through get_wide to read_wide, and output runs through
// put_wide, which has wide_bytes encode the character. SF_BINARY selects two raw bytes or the
// multibyte form in both directions. The stream must first be claimed with orient, so one already
// used for bytes is refused.
constexpr wint_t WIDE_EOF = 0xFFFF;

// One character as the stream holds it, under the handle lock.
wint_t read_wide(FILE *fp) {
    if (fp->flags & SF_BINARY) {
        unsigned char unit[2];
        // A lone last byte counts as the end. The bytes 0x41 0x00 give 0x0041.
        if (read_bytes(unit, 2, fp) != 2) return WIDE_EOF;
        return static_cast<wint_t>(unit[0] | unit[1] << 8);
    }
    char bytes[2];
    if (read_bytes(bytes, 1, fp) != 1) return WIDE_EOF;
    size_t n = 1;
    if (nls::is_lead(static_cast<unsigned char>(bytes[0]))) {
        if (read_bytes(bytes + 1, 1, fp) != 1) return WIDE_EOF;
        n = 2;
    }
    wchar_t wc;
    // Only a negative result is a bad character; a zero byte gives 0 and is returned as the
    // character 0.
    if (mbtowc(&wc, bytes, n) < 0) {
        set_errno(EILSEQ);
        return WIDE_EOF;
    }
    return static_cast<wint_t>(wc);
}

// The bytes of c as the stream holds it: their count, or 0 with EILSEQ.
int wide_bytes(wint_t c, FILE *fp, char *out) {
    if (fp->flags & SF_BINARY) {
        // 0x20AC goes out as 0xAC, then 0x20.
        out[0] = static_cast<char>(c & 0xFF);
        out[1] = static_cast<char>(c >> 8);
        return 2;
    }
    int n = wctomb(out, static_cast<wchar_t>(c));
    if (n <= 0) {
        set_errno(EILSEQ);
        return 0;
    }
    return n;
}


wint_t put_wide(wint_t c, FILE *fp) {
    char bytes[4];
    int n = wide_bytes(c, fp, bytes);
    if (n == 0) return WIDE_EOF;
    return write_bytes(bytes, static_cast<size_t>(n), fp) ? c : WIDE_EOF;
}

// Stores at most limit characters plus a terminator; a negative limit sets no bound, so buf must
// hold the whole line. If the input ends before the first character, the result is null and buf is
// untouched.
wchar_t *read_wide_line(wchar_t *buf, int limit, FILE *fp, bool keep_newline) {
    if (!orient(fp, WIDE_ORIENTED)) return nullptr;
    prompt(fp);
    locks::handle_guard hold(fp->handle);
    unsigned saved = fp->flags & (SF_EOF | SF_ERR);
    // Cleared so that SF_ERR, tested after the loop, can only come from this call; the earlier
    // bits are put back at the end.
    fp->flags &= ~(SF_EOF | SF_ERR);
    wchar_t *p = buf;
    wint_t c = 0;
    while (limit < 0 || p - buf < limit) {
        c = get_wide(fp);
        if (c == WIDE_EOF) break;
        if (c == '\n') {
            if (keep_newline) *p++ = L'\n';
            break;
        }
        *p++ = static_cast<wchar_t>(c);
    }
    wchar_t *result = buf;
    if (c == WIDE_EOF && (p == buf || (fp->flags & SF_ERR)))
        result = nullptr;
    else
        *p = 0;
    fp->flags |= saved;
    return result;
}

// Returns the characters written, 0 for an empty string. After a failure the characters before it
// have already been handed to the stream.
int write_wide_text(const wchar_t *s, FILE *fp) {
    if (!orient(fp, WIDE_ORIENTED)) return -1;
    locks::handle_guard hold(fp->handle);
    int n = 0;
    for (; s[n]; ++n)
        if (put_wide(static_cast<wint_t>(s[n]), fp) == WIDE_EOF) return -1;
    return n;
}

}  // namespace

wint_t get_wide(FILE *fp) {
    wint_t c = read_wide(fp);
    // One carriage return is dropped and whatever follows is returned unexamined, so a second in a
    // row comes through, and one at the very end gives WIDE_EOF.
    if (c == '\r' && !(fp->flags & SF_BINARY)) c = read_wide(fp);
    return c;
}

}  // namespace brt::stdio

using namespace brt::stdio;

extern "C" {

wint_t fgetwc(FILE *fp) {
    if (!orient(fp, WIDE_ORIENTED)) return WIDE_EOF;
    prompt(fp);
    brt::locks::handle_guard hold(fp->handle);
    return get_wide(fp);
}

wint_t fgetwchar(void) { return fgetwc(stdin); }

wint_t ungetwc(wint_t c, FILE *fp) {
    if (!orient(fp, WIDE_ORIENTED)) return WIDE_EOF;
    if (c == WIDE_EOF) return WIDE_EOF;
    brt::locks::handle_guard hold(fp->handle);
    // Pending output shares the same buffer, so nothing can be pushed back until it is flushed.
    if ((fp->flags & SF_DIRTY) || !(fp->flags & SF_READ)) return WIDE_EOF;
    ensure_buffer(fp);
    char bytes[4];
    int k = wide_bytes(c, fp, bytes);
    if (k == 0) return WIDE_EOF;
    unsigned char *b = fp->link->base;
    if (fp->count != 0) {
        // The bytes go in front of cur, which needs k bytes already consumed there.
        if (fp->cur - b < k) return WIDE_EOF;
        fp->cur -= k;
        fp->count += k;
    } else {
        // A buffer too small for the bytes cannot take them back.
        if (fp->buffer_size < static_cast<unsigned>(k)) return WIDE_EOF;
        // An empty buffer is filled from its end, leaving room in front for further pushes: with
        // 4096 bytes and k = 2, cur lands at offset 4094.
        fp->cur = b + fp->buffer_size - k;
        fp->count = k;
    }
    for (int i = 0; i < k; ++i) fp->cur[i] = static_cast<unsigned char>(bytes[i]);
    fp->flags = (fp->flags | SF_UNGET) & ~SF_EOF;
    return c;
}

wint_t fputwc(wint_t c, FILE *fp) {
    if (!orient(fp, WIDE_ORIENTED)) return WIDE_EOF;
    return put_wide(c, fp);
}

wint_t fputwchar(wint_t c) { return fputwc(c, stdout); }

// n includes the terminator: 5 reads up to four characters, and 1 stores an empty string without
// reading.
wchar_t *fgetws(wchar_t *buf, int n, FILE *fp) {
    if (n < 1) return nullptr;
    return read_wide_line(buf, n - 1, fp, true);
}

wchar_t *getws(wchar_t *buf) { return read_wide_line(buf, -1, stdin, false); }

int fputws(const wchar_t *s, FILE *fp) { return write_wide_text(s, fp); }

// The count includes the line feed, so two characters give 3. Failure is reported as WIDE_EOF, not
// the -1 of fputws.
int putws(const wchar_t *s) {
    int n = fputws(s, stdout);
    if (n == -1) return WIDE_EOF;
    wint_t r = fputwc(L'\n', stdout);
    return r == L'\n' ? n + 1 : r;
}

}
