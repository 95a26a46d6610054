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
option(SKIRMANE_FUZZ "Build the rules library's libFuzzer targets (clang only; implies SKIRMANE_SANITIZE)" OFF)

# The fuzz build (scripts/fuzz.sh, its own folder build/fuzz) gives every object
# libFuzzer's coverage and the sanitizers; only the fuzz targets link libFuzzer.
if(SKIRMANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SKIRMANE_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(SKIRMANE_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Duels must replay bit for bit on every peer: no contraction of floating-point
# expressions and no fast-math anywhere.
add_compile_options(-ffp-contract=off -fno-fast-math -Wall -Wextra -Wno-unused-parameter)

if(SKIRMANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
endif()
