// How much stack the calling thread can still use.
#pragma once

namespace brt::io {

// The bytes between the stack pointer and the lowest address the stack
// can reach: the committed bottom, or, while the reservation below it can
// still be committed through its guard page, the reservation's bottom less
// its guard pages; never below the thread's recorded stack low. A reserve
// for the system call that a transfer makes is left out.
unsigned stack_room();

}  // namespace brt::io
