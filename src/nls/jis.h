// Case of the full-width Latin letters of Shift-JIS: A to Z are 0x8260 to
// 0x8279, a to z are 0x8281 to 0x829A. Only the low 16 bits of a code
// count.
#pragma once

namespace brt::nls {

inline bool jis_is_upper(unsigned ch) { return (ch & 0xFFFF) - 0x8260u <= 0x19u; }
inline bool jis_is_lower(unsigned ch) { return (ch & 0xFFFF) - 0x8281u <= 0x19u; }
inline unsigned jis_to_upper(unsigned ch) { ch &= 0xFFFF; return jis_is_lower(ch) ? ch - 0x21 : ch; }
inline unsigned jis_to_lower(unsigned ch) { ch &= 0xFFFF; return jis_is_upper(ch) ? ch + 0x21 : ch; }

}  // namespace brt::nls
