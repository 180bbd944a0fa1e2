// The counting string front-end behind the SDK's snprintf and vsnprintf:
// stores what fits as _vbprintf does, and returns the length that the
// whole text needs, which _vbprintf cannot tell.
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include "core/errors.h"
#include "format/print_core.h"

namespace brt::format {

namespace {

// Counts every character and stores the first limit of them.
struct counting_sink {
    char *base;
    int limit;

    void put(print_spec &s, char c) {
        if (s.count < limit) base[s.count] = c;
        ++s.count;
    }
    void run(print_spec &s, const char *p, int n) {
        int room = limit - s.count;
        if (room > 0) memcpy(base + s.count, p, static_cast<size_t>(n < room ? n : room));
        s.count += n;
    }
    void fill(print_spec &s, char c, int n) {
        int room = limit - s.count;
        if (room > 0) memset(base + s.count, c, static_cast<size_t>(n < room ? n : room));
        s.count += n;
    }
};

}  // namespace

}  // namespace brt::format

extern "C" int __vsnprintf_full(char *buf, size_t size, const char *fmt, va_list args) {
    using namespace brt::format;
    // With size 0 nothing is stored and buf may be null.
    if (!fmt || (size && !buf)) return brt::fail(EINVAL);
    int limit = size == 0 ? 0 : (size - 1 > INT_MAX ? INT_MAX : static_cast<int>(size - 1));
    print_spec spec;
    counting_sink out{buf, limit};
    int n = run_engine<char>(spec, &out, fmt, args, out);
    if (size) buf[n < limit ? n : limit] = 0;
    return n;
}
