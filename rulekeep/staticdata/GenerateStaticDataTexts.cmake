# Writes OUTPUT, the C++ source of the built-in data texts: one zero-terminated
# text per name of RULEKEEP_STATIC_DATA_NAMES (from NAMES_FILE), read from the
# file of that name in DATA_DIR, and the table of names and texts in that
# order. Every byte is written as an escape, so any text embeds unchanged; a
# text must not hold a zero byte. Run as a build step with cmake -P.
include(${NAMES_FILE})

set(texts "")
set(table "")
set(index 0)
foreach(name IN LISTS RULEKEEP_STATIC_DATA_NAMES)
  file(READ ${DATA_DIR}/${name} bytes HEX)
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${bytes}")
  string(FIND "${escaped}" "\\x00" zero)
  if(NOT zero EQUAL -1)
    message(FATAL_ERROR "${DATA_DIR}/${name} holds a zero byte")
  endif()
  # 32 bytes to a line of source.
  string(REGEX REPLACE "((\\\\x..)(\\\\x..)(\\\\x..)(\\\\x..)(\\\\x..)(\\\\x..)(\\\\x..)(\\\\x..))" "\\1@" escaped "${escaped}")
  string(REGEX REPLACE "(([^@]*@)([^@]*@)([^@]*@)([^@]*@))" "\\1\"\n    \"" escaped "${escaped}")
  string(REPLACE "@" "" escaped "${escaped}")
  string(APPEND texts "// ${name}\nconst char g_Text${index}[] =\n    \"${escaped}\";\n\n")
  string(APPEND table "    {\"${name}\", g_Text${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE ${OUTPUT}.new
  "// Generated from rulekeep/data by GenerateStaticDataTexts.cmake; do not edit.\n"
  "#include \"rulekeep/staticdata/StaticDataTexts.h\"\n\n"
  "namespace\n{\n${texts}} // namespace\n\n"
  "const StaticDataText g_StaticDataTexts[] = {\n${table}};\n\n"
  "const Vimble::U32 g_StaticDataTextCount = ${index};\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
