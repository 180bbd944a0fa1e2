// Spawning as the tests use it: the library's mode and error values,
// spelled out so that the tests check them.
#pragma once
#include "brt_stdio.h"

enum : int { B_P_WAIT = 0, B_P_NOWAIT = 1, B_P_OVERLAY = 2, B_ENOEXEC = 3, B_E2BIG = 2 };
