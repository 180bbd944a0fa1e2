// Start-up and shutdown routines of subsystems that do not exist yet.
// Each is removed from here when its subsystem is built.
#include "core/startup.h"

namespace brt::startup {
void test_division_flaw() {}
void init_coprocessor() {}
}  // namespace brt::startup
