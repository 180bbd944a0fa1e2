# CMake toolchain file for programs that run on brimrt.dll:
#
#   cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE=<sdk>/brimrt.cmake
#
# The compilers are the SDK's drivers (brimcc, brimc++), so a project's
# targets build and link against brimrt without anything changed in its
# CMakeLists.txt. Test programs run under Wine when it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

get_filename_component(BRIMRT_SDK_DIR "${CMAKE_CURRENT_LIST_DIR}" ABSOLUTE)
set(BRIMRT_FOUND TRUE)
set(BRIMRT_VERSION 1.0.0)

set(CMAKE_C_COMPILER   ${BRIMRT_SDK_DIR}/bin/brimcc)
set(CMAKE_CXX_COMPILER ${BRIMRT_SDK_DIR}/bin/brimc++)
find_program(BRIMRT_WINDRES NAMES i686-w64-mingw32-windres)
if(BRIMRT_WINDRES)
  set(CMAKE_RC_COMPILER ${BRIMRT_WINDRES})
endif()

# Headers and libraries come from the SDK; programs are found on the host.
set(CMAKE_FIND_ROOT_PATH ${BRIMRT_SDK_DIR})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The drivers link the start-up, libbrimc and the import library; these
# are the Win32 system libraries a program may call on top.
set(CMAKE_C_STANDARD_LIBRARIES "-lkernel32 -luser32 -lgdi32 -ladvapi32" CACHE STRING "")
set(CMAKE_CXX_STANDARD_LIBRARIES "-lkernel32 -luser32 -lgdi32 -ladvapi32" CACHE STRING "")

# Programs built here (try_run, tests) run under Wine, with brimrt.dll
# found in the SDK.
find_program(BRIMRT_WINE NAMES wine)
if(BRIMRT_WINE AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${BRIMRT_SDK_DIR}/bin/brimrt-run)
endif()
