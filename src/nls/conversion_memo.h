// What the system answered for each character of the current code page,
// kept so that each single byte, lead and trail pair and wide unit is
// asked once per code page. Every entry is the result of the very call
// the conversions would make for that one character (the same code page,
// the same flags, a one-character buffer), so answering from an entry
// gives the system's result exactly.
//
// Entries start empty and are filled on first use; the code-page switch
// empties them all. Filling needs no lock: two threads that race store
// the same value.
#pragma once
#include <stdint.h>

namespace brt::nls::memo {

// Decoding entries: `decoded` with the wide unit in the low 16 bits when
// the character converts, `asked` alone when it does not, 0 when not yet
// asked.
inline constexpr uint32_t asked = 0x20000;
inline constexpr uint32_t decoded = 0x10000 | asked;

// Single bytes that are not lead bytes. A lead byte's entry stays 0, so
// an entry with `decoded` set is always a whole one-byte character.
extern uint32_t byte_entries[256];
// Rows of 256 trail entries by lead byte; null until the lead byte's
// first character.
extern uint32_t *pair_rows[256];

// Encoding entries: `encoded` with the byte count in bits 16 and 17 and
// the bytes in bits 0 to 15 (the first one lowest); a count of 0 when the
// unit does not convert; 0 when not yet asked. Rows by the high byte of
// the unit.
inline constexpr uint32_t encoded = 0x1000000;
extern uint32_t *unit_rows[256];

uint32_t ask_byte(unsigned b);
uint32_t ask_pair(unsigned lead, unsigned trail);
uint32_t ask_unit(unsigned w);

// The code page or its lead bytes changed: every answer is asked again.
void forget();

// Whether every byte 0x01 to 0x7F is a one-byte character decoding to the
// unit of the same value, and whether every unit 0x0001 to 0x007F encodes
// to the one byte of the same value: the string conversions then copy
// such text in whole words. Asked of all 127 characters on first use.
extern signed char ascii_decoding, ascii_encoding;  // 1 yes, -1 no, 0 not yet asked
bool ask_ascii_decoding();
bool ask_ascii_encoding();
inline bool plain_ascii_decoding() { return ascii_decoding ? ascii_decoding > 0 : ask_ascii_decoding(); }
inline bool plain_ascii_encoding() { return ascii_encoding ? ascii_encoding > 0 : ask_ascii_encoding(); }

inline uint32_t byte_entry(unsigned b) {
    uint32_t e = byte_entries[b];
    return e ? e : ask_byte(b);
}
inline uint32_t pair_entry(unsigned lead, unsigned trail) {
    const uint32_t *row = pair_rows[lead];
    uint32_t e = row ? row[trail] : 0;
    return e ? e : ask_pair(lead, trail);
}
inline uint32_t unit_entry(unsigned w) {
    const uint32_t *row = unit_rows[w >> 8];
    uint32_t e = row ? row[w & 0xFF] : 0;
    return e ? e : ask_unit(w);
}

}  // namespace brt::nls::memo
