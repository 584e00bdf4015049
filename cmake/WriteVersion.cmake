execute_process(
  COMMAND git rev-parse --short HEAD
  WORKING_DIRECTORY ${SOURCE_DIR}
  OUTPUT_VARIABLE COMMIT
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET
  RESULT_VARIABLE RESULT)
if(NOT RESULT EQUAL 0 OR COMMIT STREQUAL "")
  set(COMMIT "unknown")
endif()
set(CONTENT "// Generated at build time; do not edit.\n#include \"core/build_version.h\"\n\nnamespace quorvi {\nQString buildVersion()\n{\n    return QStringLiteral(\"${VERSION}+${COMMIT}\");\n}\n} // namespace quorvi\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} OLD)
else()
  set(OLD "")
endif()
if(NOT OLD STREQUAL CONTENT)
  file(WRITE ${OUTPUT} "${CONTENT}")
endif()
