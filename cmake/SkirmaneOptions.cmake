# Compiler settings shared by every target of the build.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

find_program(SKIRMANE_CCACHE ccache)
if(SKIRMANE_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${SKIRMANE_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${SKIRMANE_CCACHE})
endif()

option(SKIRMANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# Duels must replay bit for bit on every peer: no contraction of floating-point
# expressions and no fast-math anywhere.
add_compile_options(-ffp-contract=off -fno-fast-math -Wall -Wextra -Wno-unused-parameter)

if(SKIRMANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
endif()
