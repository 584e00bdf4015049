# Country flags of the location catalogue, taken from the system's iso-flags-svg package at build
# time and compiled into the module's resources under :/flags (never committed). A missing file
# leaves that country with its code badge.
set(QUORVI_FLAG_SEARCH_DIR /usr/share/iso-flags-svg/country-4x3 CACHE PATH "Folder of the ISO country flags (SVG)")
set(QUORVI_FLAG_DIR ${CMAKE_CURRENT_BINARY_DIR}/flags)
set(quorvi_flag_files)
foreach(code de nl fr gb ie se no fi dk pl cz at ch es pt it be lu ee lv lt ro bg hu sk si hr rs md ua gr
        us ca mx jp kr sg hk tw th vn id ph my in au nz ae sa tr il eg ir br ar cl co za ru by kz am ge az
        is mt cy al mk ba me ad li mc uz kg mn kh la mm bd pk lk np mo bn qa kw bh om jo lb ma tn dz ng
        ke gh pe uy ve ec bo py cr pa pr gt do jm bs)
  if(EXISTS ${QUORVI_FLAG_SEARCH_DIR}/${code}.svg)
    configure_file(${QUORVI_FLAG_SEARCH_DIR}/${code}.svg ${QUORVI_FLAG_DIR}/${code}.svg COPYONLY)
    list(APPEND quorvi_flag_files ${QUORVI_FLAG_DIR}/${code}.svg)
  endif()
endforeach()
if(quorvi_flag_files)
  qt_add_resources(quorvi_ui "quorvi_flags" PREFIX /flags BASE ${QUORVI_FLAG_DIR} FILES ${quorvi_flag_files})
else()
  message(WARNING "no country flags in ${QUORVI_FLAG_SEARCH_DIR}; the locations show country codes")
endif()
