// The coprocessor state hooks around process creation: the coprocessor
// support's routines that save and restore its state in a 108-byte area.
#pragma once
#include <brimrt.h>

namespace brt::process {
constexpr unsigned coprocessor_state_size = 108;
}
