// The coprocessor state hooks (routine pointers taking a 108-byte area).
#pragma once

extern "C" {
extern void (*__Save8087)(void *area);
extern void (*__Rest8087)(void *area);
}

namespace brt::process {
constexpr unsigned coprocessor_state_size = 108;
}
