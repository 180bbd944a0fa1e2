// Mode strings of fopen and its relatives: only the first three
// characters count.
#include <errno.h>
#include <stdlib.h>
#include "core/errors.h"
#include "io/open_modes.h"
#include "stdio/stream.h"

namespace brt::stdio {

namespace {

// Both character widths share this parser. Zero bits mean a bad mode, which callers can test
// because a good one sets at least a read or write bit.
template <class Char>
parsed_mode parse(const Char *mode) {
    if (!mode) {
        set_errno(EINVAL);
        return {0, 0};
    }
    unsigned first = static_cast<unsigned>(mode[0]);
    // Only the first letter may be upper case: "Rb" is binary, but the B of "rB" is ignored and
    // _fmode decides.
    if (first >= 'A' && first <= 'Z') first += 'a' - 'A';
    if (first != 'r' && first != 'w' && first != 'a') {
        set_errno(EINVAL);
        return {0, 0};
    }
    unsigned fmode_binary = _fmode == io::OPEN_BINARY_FLAG ? SF_BINARY : 0u;
    unsigned bits;
    Char second = mode[1];
    // A one-letter mode ends at mode[1], so mode[2] is not read then.
    Char third = second ? mode[2] : Char(0);
    if (second == '+') {
        bits = SF_ACCESS | (third == 'b' ? SF_BINARY : third == 't' ? 0u : fmode_binary);
    } else if (second == 'b') {
        bits = third == '+' ? SF_ACCESS | SF_BINARY : SF_BINARY;
    } else if (second == 't') {
        bits = third == '+' ? SF_ACCESS : 0u;
    } else {
        bits = fmode_binary;
    }
    if (first == 'r')
        bits |= SF_READ;
    else if (first == 'w')
        bits |= SF_WRITE;
    else
        bits |= SF_WRITE | SF_APPEND;
    // The letter goes along because "r+" and "w+" both ask for full access yet open differently.
    return {bits, static_cast<char>(first)};
}

}  // namespace

parsed_mode parse_mode(const char *mode) { return parse(mode); }
parsed_mode parse_mode(const wchar_t *mode) { return parse(mode); }

}  // namespace brt::stdio
