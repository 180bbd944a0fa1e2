// The terminator scans and string copies at every small length and
// alignment, and on strings flush against a page that faults: with the
// terminator the last byte of the page, or the string the first bytes of
// it. No function may read beyond the terminator's page (word- and
// block-at-a-time scans included) or before the string's.
#include <string>
#include <vector>
#include "brt_api.h"
#include "string_test.h"

namespace {

std::vector<size_t> lengths() {
    std::vector<size_t> n;
    for (size_t i = 0; i <= 70; ++i) n.push_back(i);
    for (size_t i : {100, 127, 128, 129, 200, 255, 256, 1000, 4000, 4095}) n.push_back(i);
    return n;
}

// Plain references, byte by byte (safe on fenced memory).
const char *ref_strchr(const char *s, char c) {
    for (;; ++s) {
        if (*s == c) return s;
        if (!*s) return nullptr;
    }
}
size_t ref_span(const char *s, const char *set, bool inside) {
    size_t n = 0;
    for (; s[n]; ++n) {
        bool member = false;
        for (const char *p = set; *p; ++p) member |= *p == s[n];
        if (member != inside) break;
    }
    return n;
}
const char *ref_strstr(const char *s, const char *sub) {
    size_t m = 0;
    while (sub[m]) ++m;
    for (;; ++s) {
        size_t i = 0;
        while (i < m && s[i] == sub[i]) ++i;
        if (i == m) return s;
        if (!*s) return nullptr;
    }
}

std::string text(size_t n, unsigned seed) {
    std::string s(n, 'a');
    fill_pattern(reinterpret_cast<unsigned char *>(s.data()), n, seed);
    return s;
}

TEST(Kernels, ScansAtEveryLengthAndAlignment) {
    on_each_path([] {
        std::vector<char> buf(4200);
        for (size_t n : lengths()) {
            if (n > 4100) continue;
            std::string t = text(n, static_cast<unsigned>(n));
            for (size_t off = 0; off < 16; ++off) {
                char *s = std::strcpy(buf.data() + off, t.c_str());
                ASSERT_EQ(strlen_(s), n) << "off=" << off;
                ASSERT_EQ(strchr_(s, 0), s + n);
                if (n) {
                    unsigned char last = static_cast<unsigned char>(s[n - 1]);
                    ASSERT_EQ(strchr_(s, last), std::strchr(s, last)) << n << " off=" << off;
                    ASSERT_EQ(strrchr_(s, last), s + n - 1);
                    ASSERT_EQ(strchr_(s, static_cast<unsigned char>(s[0])), s);
                }
                ASSERT_EQ(strchr_(s, 0x100), s + n) << "a char value of 0";
            }
        }
    });
}

TEST(Kernels, StrcmpAtEveryAlignmentPairAndPosition) {
    on_each_path([] {
        std::vector<char> ba(4300), bb(4300);
        for (size_t n : lengths()) {
            if (n > 4100) continue;
            std::string t = text(n, 99);
            for (size_t oa = 0; oa < 16; oa += (n > 300 ? 5 : 1))
                for (size_t ob = 0; ob < 16; ob += (n > 300 ? 3 : 1)) {
                    char *a = std::strcpy(ba.data() + oa, t.c_str());
                    char *b = std::strcpy(bb.data() + ob, t.c_str());
                    ASSERT_EQ(strcmp_(a, b), 0) << n << " " << oa << " " << ob;
                    size_t step = n > 300 ? 97 : 1;
                    for (size_t i = 0; i < n; i += step) {
                        char keep = b[i];
                        b[i] = static_cast<char>(0xF0);
                        a[i] = 0x30;
                        ASSERT_EQ(strcmp_(a, b), -1) << n << " at " << i;
                        ASSERT_EQ(strcmp_(b, a), 1) << n << " at " << i;
                        b[i] = 0;  // b ends early
                        ASSERT_EQ(strcmp_(a, b), 1) << n << " at " << i;
                        b[i] = keep;
                        a[i] = keep;
                    }
                    b[n] = 'z';  // b goes on past a's end
                    b[n + 1] = 0;
                    ASSERT_EQ(strcmp_(a, b), -1) << n;
                }
        }
    });
}

TEST(Kernels, CopiesWriteExactlyTheString) {
    on_each_path([] {
        std::vector<char> src(4200), dst(4300);
        for (size_t n : lengths()) {
            if (n > 4100) continue;
            std::string t = text(n, 5);
            for (size_t so = 0; so < 16; so += (n > 300 ? 7 : 1))
                for (size_t dof = 0; dof < 16; dof += (n > 300 ? 5 : 1)) {
                    char *s = std::strcpy(src.data() + so, t.c_str());
                    std::memset(dst.data(), 0x55, dst.size());
                    char *d = dst.data() + 32 + dof;
                    ASSERT_EQ(strcpy_(d, s), d);
                    ASSERT_EQ(std::memcmp(d, t.c_str(), n + 1), 0) << n;
                    ASSERT_EQ(d[n + 1], 0x55) << "wrote past the terminator, n=" << n << " " << so << " " << dof;
                    ASSERT_EQ(d[-1], 0x55);
                }
        }
    });
}

// Each string function on strings whose terminator is the last byte of a
// page, and on strings that start a page.
TEST(Kernels, StringsFlushAgainstAFaultingPage) {
    Fenced fa, fb, fd;
    std::vector<char> other(4200);
    on_each_path([&] {
        for (size_t n : lengths()) {
            std::string t = text(n, 17);
            for (int where = 0; where < 2; ++where) {
                char *a = where ? fa.at_start(t.c_str()) : fa.at_end(t.c_str());
                // b has the same text at a different alignment
                char *b = where ? fb.at_start(t.c_str()) : fb.at_end(t.c_str());
                ASSERT_EQ(strlen_(a), n);
                ASSERT_EQ(strchr_(a, 0), a + n);
                ASSERT_EQ(strchr_(a, 0xFF00), a + n);
                ASSERT_EQ(strrchr_(a, 0), a + n);
                ASSERT_EQ(strchr_(a, 0xFA), ref_strchr(a, '\xFA'));
                ASSERT_EQ(strcmp_(a, b), 0);
                // against copies at other alignments, both ways round
                for (size_t off = 1; off < 16; off += 2) {
                    char *c = std::strcpy(other.data() + off, t.c_str());
                    ASSERT_EQ(strcmp_(a, c), 0) << n << " " << off;
                    ASSERT_EQ(strcmp_(c, a), 0) << n << " " << off;
                    ASSERT_EQ(_stricmp_(c, a), 0);
                }
                ASSERT_EQ(strncmp_(a, b, n + 10), 0);
                ASSERT_EQ(strcoll_(a, b), 0);
                ASSERT_EQ(_stricmp_(a, b), 0);
                ASSERT_EQ(_strnicmp_(a, b, ~size_t{0}), 0);
                ASSERT_EQ(strspn_(a, "\x01\x02\x03\x04"), ref_span(a, "\x01\x02\x03\x04", true));
                ASSERT_EQ(strcspn_(a, "\x01"), ref_span(a, "\x01", false));
                ASSERT_EQ(strpbrk_(a, "\x02"), ref_strchr(a, 2));
                ASSERT_EQ(strstr_(a, "\x01\x02"), ref_strstr(a, "\x01\x02"));
                ASSERT_EQ(strstr_(a, a), a);
                if (n) ASSERT_EQ(strstr_(a, b + n - 1), ref_strstr(a, b + n - 1));
                if (n > 2) ASSERT_EQ(strstr_(a, b + n - 3), ref_strstr(a, b + n - 3));
                // copies into a destination that ends with its terminator's byte
                char *d = fd.end() - (n + 1);
                ASSERT_EQ(strcpy_(d, a), d);
                ASSERT_EQ(strcmp_(d, a), 0);
                ASSERT_EQ(strncpy_(fd.end() - (n + 1), a, n + 1), fd.end() - (n + 1));
                d = fd.start();
                *d = 0;
                strcat_(d, a);
                ASSERT_EQ(std::memcmp(d, a, n + 1), 0);
                ASSERT_EQ(strxfrm_(fd.end() - (n + 1), a, n + 1), n);
                char *dup = _strdup_(a);
                ASSERT_NE(dup, nullptr);
                ASSERT_EQ(std::memcmp(dup, a, n + 1), 0);
                free_(dup);
                _strrev_(a);
                _strlwr_(a);
                _strupr_(a);
                strset_(a, 'k');
                ASSERT_EQ(strspnp_(a, "k"), nullptr);
                ASSERT_EQ(memchr_(a, 0, 1 << 20), a + n);
            }
        }
    });
}


// mbstowcs widens plain ASCII through a kernel of each path. Against a
// character-at-a-time reference (mbtowc): text of every length up to 70
// at every alignment, with a byte of 0x80 or above at each position or
// none, and counts below, at and above the length: the same result and
// units, nothing stored beyond what was converted and the terminator.
// Text flush against a faulting page, either edge, is read without a
// fault.
TEST(Kernels, WideningPlainTextMatchesTheCharacterLoop) {
    on_each_path([] {
        std::vector<char> buf(100);
        std::vector<wchar_t> out(100), want(100);
        for (size_t n = 0; n <= 70; ++n) {
            for (size_t off = 0; off < 16; ++off) {
                for (size_t high = 0; high <= n; high += (n < 20 ? 1 : 7)) {
                    char *s = buf.data() + off;
                    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('!' + (i * 7 + off) % 90);
                    if (high < n) s[high] = '\xE9';
                    s[n] = 0;
                    for (size_t limit : {n + 1, n, n / 2, size_t{3}, size_t{17}, size_t{99}}) {
                        if (limit > 90) limit = 90;
                        size_t count = 0;
                        for (; count < limit && s[count]; ++count) ASSERT_EQ(mbtowc_(&want[count], s + count, 1), 1);
                        if (count < limit) want[count] = 0;
                        std::fill(out.begin(), out.end(), wchar_t(0xBEEF));
                        ASSERT_EQ(mbstowcs_(out.data(), s, limit), count) << n << " " << off << " " << high;
                        size_t stored = count < limit ? count + 1 : count;
                        for (size_t i = 0; i < stored; ++i) ASSERT_EQ(out[i], want[i]) << n << " " << off << " " << i;
                        for (size_t i = stored; i < out.size(); ++i) ASSERT_EQ(out[i], 0xBEEF) << "stored past " << stored;
                        ASSERT_EQ(mbstowcs_(nullptr, s, 0), n) << "counting only";
                    }
                }
            }
        }
        Fenced f, g;
        std::vector<wchar_t> wide(4200);
        for (size_t n : lengths()) {
            std::string t(n, 'q');
            for (char *s : {f.at_end(t.c_str()), g.at_start(t.c_str())}) {
                ASSERT_EQ(mbstowcs_(wide.data(), s, wide.size()), n);
                ASSERT_EQ(mbstowcs_(nullptr, s, 0), n);
            }
        }
    });
}

}  // namespace
