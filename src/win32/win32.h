// The Win32 interface as the library uses it, declared from the documented
// API. The toolchain's <windows.h> is not used inside the library: its C
// headers would collide with the library's own.
#pragma once

#include "win32/types.h"
#include "win32/kernel.h"
#include "win32/user.h"
#include "win32/exceptions.h"
#include "win32/advapi.h"
