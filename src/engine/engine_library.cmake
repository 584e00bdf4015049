# quorvi_engine_library: EngineLibrary, the Qt-free loader of the engine library. Its own target so
# that the Windows tests (built without Qt) link exactly what the client links.
add_library(quorvi_engine_library STATIC
  ${CMAKE_CURRENT_LIST_DIR}/engine_library.h
  ${CMAKE_CURRENT_LIST_DIR}/engine_library.cpp)
target_compile_features(quorvi_engine_library PUBLIC cxx_std_20)
target_include_directories(quorvi_engine_library PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(quorvi_engine_library PRIVATE ${CMAKE_DL_LIBS})
set_target_properties(quorvi_engine_library PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
