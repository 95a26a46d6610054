# Test and benchmark helpers. Every module keeps its tests in tests/ (mirroring
# its sources) and its benchmarks in bench/; both are collected by glob so that
# adding a file needs no edit here.

enable_testing()
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

# skirmane_add_tests(<target> LABEL <label> DIR <dir> [EXCLUDE <dirs...>] LIBS <libs...>)
# Builds every *.cpp below DIR, except those below an EXCLUDE folder, into one
# GoogleTest program labelled LABEL.
function(skirmane_add_tests target)
  cmake_parse_arguments(ARG "" "LABEL;DIR" "EXCLUDE;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    foreach(source IN LISTS sources)
      cmake_path(IS_PREFIX excluded "${source}" NORMALIZE inside)
      if(inside)
        list(REMOVE_ITEM sources "${source}")
      endif()
    endforeach()
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${ARG_DIR})
  gtest_discover_tests(${target}
    PROPERTIES LABELS ${ARG_LABEL}
    DISCOVERY_TIMEOUT 60)
endfunction()

# skirmane_add_benchmarks(<target> DIR <dir> LIBS <libs...>)
# Builds every *.cpp below DIR into one Google Benchmark program; never run by ctest.
function(skirmane_add_benchmarks target)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${target} PRIVATE ${ARG_DIR})
endfunction()
