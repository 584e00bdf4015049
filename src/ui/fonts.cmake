# Inter and the Material Icons font, taken from the system's font packages (fonts-inter,
# fonts-material-design-icons-iconfont) at build time, copied into the build tree and compiled into
# the module's resources under :/fonts. They are never committed. Where a file is missing the
# application falls back to the platform's default font.
set(QUORVI_FONT_SEARCH_DIRS /usr/share/fonts CACHE STRING "Folders searched for the bundled font files")
set(QUORVI_FONT_DIR ${CMAKE_CURRENT_BINARY_DIR}/fonts)
set(quorvi_font_files)
foreach(font
    opentype/inter/Inter-Regular.otf
    opentype/inter/Inter-Medium.otf
    opentype/inter/Inter-SemiBold.otf
    opentype/inter/Inter-Bold.otf
    truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
  get_filename_component(font_name ${font} NAME)
  get_filename_component(font_folder ${font} DIRECTORY)
  string(MAKE_C_IDENTIFIER "QUORVI_FONT_${font_name}" font_var)
  find_file(${font_var} ${font_name} PATHS ${QUORVI_FONT_SEARCH_DIRS} PATH_SUFFIXES ${font_folder} .
    NO_DEFAULT_PATH)
  if(${font_var})
    configure_file(${${font_var}} ${QUORVI_FONT_DIR}/${font_name} COPYONLY)
    list(APPEND quorvi_font_files ${QUORVI_FONT_DIR}/${font_name})
  else()
    message(WARNING "${font_name} not found in ${QUORVI_FONT_SEARCH_DIRS}; the window uses the default font")
  endif()
endforeach()
if(quorvi_font_files)
  # Uncompressed, so that the fonts are read in place (fonts.cpp).
  qt_add_resources(quorvi_ui "quorvi_fonts" PREFIX /fonts BASE ${QUORVI_FONT_DIR} FILES ${quorvi_font_files}
    OPTIONS --no-compress)
endif()

# The generated QML type registrations include each C++ QML type's header by its bare file name, so
# every folder of the module that holds headers must be on the include path as well.
set(quorvi_ui_header_dirs)
foreach(header ${QUORVI_UI_SOURCES})
  if(header MATCHES "\\.h$")
    get_filename_component(header_dir ${CMAKE_CURRENT_SOURCE_DIR}/${header} DIRECTORY)
    list(APPEND quorvi_ui_header_dirs ${header_dir})
  endif()
endforeach()
list(REMOVE_DUPLICATES quorvi_ui_header_dirs)
target_include_directories(quorvi_ui PRIVATE ${quorvi_ui_header_dirs})
