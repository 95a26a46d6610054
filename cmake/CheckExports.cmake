# Fails when the shared library LIBRARY exports a symbol of the framework
# (namespace Vimble) or exports nothing at all. Run as a test with cmake -P.
execute_process(COMMAND nm -D -C --defined-only ${LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]*Vimble::[^\n]*" leaked "${symbols}")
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
