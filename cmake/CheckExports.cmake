# Fails when the shared library LIBRARY exports a symbol of the framework
# (namespace Vimble, or its vtables, type data, guards and thunks) or exports
# no function at all. A rules symbol whose signature merely names a framework
# type is not the framework's. Run as a test with cmake -P.
execute_process(COMMAND nm -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
# Mangled names that start in namespace Vimble: _ZN6Vimble..., _ZNK6Vimble...,
# _ZTVN6Vimble... (vtable), _ZTI/_ZTS (type data), _ZGV (guard), _ZTh/_ZTv
# (thunks), _ZZN6Vimble... (a function's local static).
string(REGEX MATCHALL "[ \t]_Z(Z|T[VISTHW]|GV|Th[^N]*|Tv[^N]*)?NK?6Vimble[^\n]*" leaked "${symbols}")
if(leaked)
  list(LENGTH leaked count)
  list(SUBLIST leaked 0 10 first)
  string(REPLACE ";" "\n" first "${first}")
  message(FATAL_ERROR "${count} framework symbols are exported, among them:\n${first}")
endif()
if(NOT symbols MATCHES " T ")
  message(FATAL_ERROR "${LIBRARY} exports no function")
endif()
message(STATUS "exports checked: no framework symbol")
