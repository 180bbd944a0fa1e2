// atoi, atol, strtol, strtoul, their 64-bit forms (strtoll, strtoull,
// atoll) and the wide forms of all of them.
#include <stdlib.h>
#include <wchar.h>
#include "core/errors.h"
#include "format/integer_parse.h"

using namespace brt::format;

namespace {

// Shared by the strto and wcsto entry points: parse_integer does the parsing and hands back a
// value with an error code, which becomes errno here. U sets the width at which overflow
// saturates.
template <typename U, typename Char>
U parse_reporting(const Char *s, Char **end, int base, bool is_signed) {
    parse_result<U> r = parse_integer<U>(s, end, base, is_signed);
    // errno is written only on an error and is not cleared on success, so a caller has to zero it
    // first to tell a real 4294967295 from a saturated one.
    if (r.error) brt::set_errno(r.error);
    return r.value;
}

using u32 = unsigned long;
using u64 = unsigned long long;

}  // namespace

extern "C" long strtol(const char *s, char **end, int base) {
    // The parser returns unsigned bits: "-5" arrives as 0xFFFFFFFB and the cast makes it -5.
    return static_cast<long>(parse_reporting<u32>(s, end, base, true));
}
extern "C" unsigned long strtoul(const char *s, char **end, int base) {
    // A minus sign is still accepted and negates modulo 2^32, so "-1" gives 4294967295 without
    // ERANGE.
    return parse_reporting<u32>(s, end, base, false);
}
// No end pointer and no errno: digits wrap, so "4294967297" gives 1.
extern "C" int atoi(const char *s) { return static_cast<int>(parse_decimal<u32>(s)); }
extern "C" long atol(const char *s) { return static_cast<long>(parse_decimal<u32>(s)); }

// Also exported as _ustrtol, _ustrtoul, _uatoi and _uatol.
extern "C" long wcstol(const wchar_t *s, wchar_t **end, int base) {
    // A unit above 0xFF is no digit, so it ends the number.
    return static_cast<long>(parse_reporting<u32>(s, end, base, true));
}
extern "C" unsigned long wcstoul(const wchar_t *s, wchar_t **end, int base) {
    return parse_reporting<u32>(s, end, base, false);
}
extern "C" int _watoi(const wchar_t *s) { return static_cast<int>(parse_decimal<u32>(s)); }
extern "C" long _watol(const wchar_t *s) { return static_cast<long>(parse_decimal<u32>(s)); }

// 64-bit forms. Also exported as _strtoi64, _strtoui64, _atoi64,
// _wcstoi64, _wcstoui64 and _wtoll.
extern "C" long long strtoll(const char *s, char **end, int base) {
    // At this width "2147483648", which strtol saturates, comes back exact.
    return static_cast<long long>(parse_reporting<u64>(s, end, base, true));
}
extern "C" unsigned long long strtoull(const char *s, char **end, int base) {
    return parse_reporting<u64>(s, end, base, false);
}
extern "C" long long atoll(const char *s) { return static_cast<long long>(parse_decimal<u64>(s)); }
extern "C" long long wcstoll(const wchar_t *s, wchar_t **end, int base) {
    return static_cast<long long>(parse_reporting<u64>(s, end, base, true));
}
extern "C" unsigned long long wcstoull(const wchar_t *s, wchar_t **end, int base) {
    return parse_reporting<u64>(s, end, base, false);
}
extern "C" long long _wtoi64(const wchar_t *s) { return static_cast<long long>(parse_decimal<u64>(s)); }
