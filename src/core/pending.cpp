// Start-up and shutdown routines of subsystems that do not exist yet.
// Each is removed from here when its subsystem is built.
#include "core/startup.h"

namespace brt::startup {
// The inherited-handle entry C_FILE_INFO is not read yet.
void parse_inherited_handles() {}
}  // namespace brt::startup
