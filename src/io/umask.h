// The permission mask that sopen applies to created files.
#pragma once

namespace brt::io {
// Only the bits 0x180 (read and write permission) are ever stored.
extern int umask_value;
}  // namespace brt::io
