// Open and share flags to Win32 terms.
#include "io/open_modes.h"
#include "io/handle_table.h"

namespace brt::io {

// Both outputs are set for any access value. open_any replaces the attributes with its own choice
// before it creates a file.
void access_for_mode(int access, DWORD *desired, DWORD *attributes) {
    switch (access) {
    case 2:
        *desired = GENERIC_READ | GENERIC_WRITE;
        *attributes = FILE_ATTRIBUTE_NORMAL;
        break;
    case 1:
        *desired = GENERIC_WRITE;
        *attributes = FILE_ATTRIBUTE_NORMAL;
        break;
    default:
        *desired = GENERIC_READ;
        *attributes = FILE_ATTRIBUTE_READONLY;
        break;
    }
}

bool share_for_mode(int share_and_access, DWORD *share_mode) {
    // Removes the access bits first: 0x21, deny-write with write access, is looked up as 0x20.
    switch (share_and_access & ~O_ACCESS_MASK) {
    // Compatibility mode lets others read alongside a read-only open, but shares nothing once
    // access bits are set.
    case SHARE_COMPAT_FLAG:
        *share_mode = (share_and_access & O_ACCESS_MASK) == 0 ? FILE_SHARE_READ : 0;
        return true;
    case SHARE_DENY_ALL_FLAG: *share_mode = 0; return true;
    // Win32 names what others may still do, the flag what they may not, so denying writes leaves
    // reads shared.
    case SHARE_DENY_WRITE_FLAG: *share_mode = FILE_SHARE_READ; return true;
    case SHARE_DENY_READ_FLAG: *share_mode = FILE_SHARE_WRITE; return true;
    case SHARE_DENY_NONE_FLAG: *share_mode = FILE_SHARE_READ | FILE_SHARE_WRITE; return true;
    }
    *share_mode = 0;
    return false;
}

unsigned access_flags(int access) {
    switch (access) {
    case 0: return HF_READ;
    case 1: return HF_WRITE;
    case 2: return HF_READ | HF_WRITE;
    }
    return 0;
}

}  // namespace brt::io
