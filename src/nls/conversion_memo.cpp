/*
 * Fills and empties the tables of per-character answers that the conversions look up first. A
 * lookup that finds 0 calls one of the ask functions, which queries Windows under the current code
 * page, stores the encoded answer and returns it. Failures are stored as nonzero values too, so
 * they are not asked again. The answers depend on the code page and its lead bytes, so forget must
 * run after either changes.
 */
#include "nls/conversion_memo.h"
#include "nls/mbcs.h"
#include "win32/win32.h"

namespace brt::nls::memo {

uint32_t byte_entries[256];
uint32_t *pair_rows[256];
uint32_t *unit_rows[256];
signed char ascii_decoding, ascii_encoding;

namespace {

constexpr unsigned row_size = 256;

UINT codepage() { return static_cast<UINT>(current_codepage); }

// The row, made on first use; null when no memory is left, and then the
// answer is simply not kept.
uint32_t *row_of(uint32_t **rows, unsigned index) {
    // The acquire pairs with the release store below: a thread that sees the pointer here also
    // sees the row's zeros.
    uint32_t *row = __atomic_load_n(&rows[index], __ATOMIC_ACQUIRE);
    if (row) return row;
    row = static_cast<uint32_t *>(static_cast<void *>(GlobalAlloc(GMEM_FIXED, row_size * sizeof(uint32_t))));
    if (!row) return nullptr;
    for (unsigned i = 0; i < row_size; ++i) row[i] = 0;
    // A thread that raced here loses its row to this one (a few hundred
    // bytes, kept for the life of the process); the answers stay right.
    __atomic_store_n(&rows[index], row, __ATOMIC_RELEASE);
    return row;
}

void keep(uint32_t *slot, uint32_t e) { __atomic_store_n(slot, e, __ATOMIC_RELAXED); }

uint32_t decode_answer(const char *text, int length) {
    wchar_t w;
    // The one-unit buffer makes a character that needs two units fail, and it is then kept as not
    // converting.
    if (MultiByteToWideChar(codepage(), MB_ERR_INVALID_CHARS, text, length, &w, 1) != 1) return asked;
    return decoded | static_cast<uint16_t>(w);
}

void clear_rows(uint32_t **rows) {
    for (unsigned r = 0; r < 256; ++r)
        if (uint32_t *row = rows[r])
            for (unsigned i = 0; i < row_size; ++i) row[i] = 0;
}

}  // namespace

uint32_t ask_byte(unsigned b) {
    char text[2] = {static_cast<char>(b), 0};
    uint32_t e = decode_answer(text, 1);
    // A lead byte is answered but not kept, since its zero entry is what marks it as no whole
    // character.
    if (!is_lead(b)) keep(&byte_entries[b], e);
    return e;
}

uint32_t ask_pair(unsigned lead, unsigned trail) {
    char text[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    uint32_t e = decode_answer(text, 2);
    if (uint32_t *row = row_of(pair_rows, lead)) keep(&row[trail], e);
    return e;
}

uint32_t ask_unit(unsigned w) {
    wchar_t unit = static_cast<wchar_t>(w);
    char out[2] = {0, 0};
    int n = WideCharToMultiByte(codepage(), WC_COMPOSITECHECK, &unit, 1, out, 2, nullptr, nullptr);
    // Unit 0x41 encoded as the single byte 0x41 gives 0x1010041; a failed call leaves 0x1000000,
    // which still differs from the 0 of an empty slot.
    uint32_t e = encoded;
    if (n > 0)
        e |= static_cast<uint32_t>(n) << 16 | static_cast<unsigned char>(out[0]) |
             static_cast<uint32_t>(static_cast<unsigned char>(out[1])) << 8;
    if (uint32_t *row = row_of(unit_rows, w >> 8)) keep(&row[w & 0xFF], e);
    return e;
}

bool ask_ascii_decoding() {
    bool plain = true;
    // Starts at 1 because the string conversions must stop at the NUL, not copy it as text.
    for (unsigned b = 1; b < 0x80; ++b) plain &= !is_lead(b) && byte_entry(b) == (decoded | b);
    ascii_decoding = plain ? 1 : -1;
    return plain;
}

bool ask_ascii_encoding() {
    bool plain = true;
    for (unsigned w = 1; w < 0x80; ++w) plain &= unit_entry(w) == (encoded | 1u << 16 | w);
    ascii_encoding = plain ? 1 : -1;
    return plain;
}

void forget() {
    ascii_decoding = ascii_encoding = 0;
    for (uint32_t &e : byte_entries) e = 0;
    // Rows are zeroed but not freed, so a row pointer another thread has already loaded stays
    // valid.
    clear_rows(pair_rows);
    clear_rows(unit_rows);
}

}  // namespace brt::nls::memo
