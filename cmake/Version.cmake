# The build version is the project version, "+" and the short commit id. It is written at build
# time (not only at configure time) so that a new commit is picked up without reconfiguring; the
# generated file only changes, and only recompiles, when the commit does.
set(QUORVI_VERSION_CPP ${CMAKE_BINARY_DIR}/generated/build_version.cpp)
add_custom_target(quorvi_version
  COMMAND ${CMAKE_COMMAND}
          -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DOUTPUT=${QUORVI_VERSION_CPP}
          -DVERSION=${PROJECT_VERSION}
          -P ${CMAKE_SOURCE_DIR}/cmake/WriteVersion.cmake
  BYPRODUCTS ${QUORVI_VERSION_CPP}
  COMMENT "Stamping the build version"
  VERBATIM)
