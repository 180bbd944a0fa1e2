// The near heap as the rest of the library calls it. The declarations
// live in the core (core/allocator.h), which sits below the heap and
// allocates too; the subsystems above the heap include this header.
#pragma once
#include "core/allocator.h"
