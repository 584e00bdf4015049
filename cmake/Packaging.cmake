# Installation and the Debian package (`cpack` in a build folder, after building it).
#
#   /usr/lib/quorvi/Quorvi                       the client
#   /usr/lib/quorvi/libquorvi.so                 the tunnel engine: the client loads it from its own
#                                                folder only (see README, "The Linux package")
#   /usr/lib/quorvi/libquorvi_scanner.so         the QR scanner, and its QML plugin and qmldir in
#   /usr/lib/quorvi/qml/Quorvi/Scanner/          (loaded when the scanner screen opens)
#   /usr/bin/quorvi                              a link to the client
#   /usr/share/applications/quorvi.desktop       the desktop entry, with the quorvi:// scheme
#   /usr/share/metainfo/net.quorvi.Quorvi.metainfo.xml
#   /usr/share/icons/hicolor/<N>x<N>/apps/quorvi.png and scalable/apps/quorvi.svg
#   /usr/share/doc/quorvi/copyright
#
# The development engine is a stand-in that changes nothing on the system (no routes, no firewall
# rules), so a package that carries it would look like a VPN without being one: it is left out
# unless QUORVI_PACKAGE_DEVELOPMENT_ENGINE asks for it (test packages only).
option(QUORVI_PACKAGE_DEVELOPMENT_ENGINE
  "Ship the development tunnel engine as /usr/lib/quorvi/libquorvi.so (never in a release)" OFF)

set(QUORVI_INSTALL_LIBDIR lib/quorvi)
set(QUORVI_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

# The client, and the link that puts it on the PATH. Its library search needs no run path: Qt
# comes from the system, the engine from the client's own folder.
set_target_properties(quorvi_app PROPERTIES INSTALL_RPATH "")
install(TARGETS quorvi_app RUNTIME DESTINATION ${QUORVI_INSTALL_LIBDIR})
install(CODE "
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/quorvi\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  message(STATUS \"Installing: \${link} -> ../${QUORVI_INSTALL_LIBDIR}/Quorvi\")
  file(CREATE_LINK ../${QUORVI_INSTALL_LIBDIR}/Quorvi \"\${link}\" SYMBOLIC)
")
if(QUORVI_PACKAGE_DEVELOPMENT_ENGINE)
  install(TARGETS quorvi LIBRARY DESTINATION ${QUORVI_INSTALL_LIBDIR})
endif()

# The QR scanner's QML module, loaded when the scanner screen opens: its library beside the client,
# its plugin and qmldir where the client looks for it (qml/Quorvi/Scanner beside itself). The
# plugin finds the library through its run path ($ORIGIN/../../..).
install(TARGETS quorvi_scanner LIBRARY DESTINATION ${QUORVI_INSTALL_LIBDIR})
install(TARGETS quorvi_scannerplugin LIBRARY DESTINATION ${QUORVI_INSTALL_LIBDIR}/qml/Quorvi/Scanner)
install(FILES ${CMAKE_BINARY_DIR}/bin/qml/Quorvi/Scanner/qmldir
  DESTINATION ${QUORVI_INSTALL_LIBDIR}/qml/Quorvi/Scanner)

# The desktop entry and the AppStream description.
install(FILES ${QUORVI_PACKAGING_DIR}/linux/quorvi.desktop DESTINATION share/applications)
string(TIMESTAMP QUORVI_RELEASE_DATE "%Y-%m-%d" UTC) # follows SOURCE_DATE_EPOCH when it is set
configure_file(${QUORVI_PACKAGING_DIR}/linux/net.quorvi.Quorvi.metainfo.xml
  ${CMAKE_BINARY_DIR}/packaging/net.quorvi.Quorvi.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/net.quorvi.Quorvi.metainfo.xml DESTINATION share/metainfo)
install(FILES ${QUORVI_PACKAGING_DIR}/linux/copyright DESTINATION share/doc/quorvi)

# The icons: the drawing itself, and PNG pictures of it at the usual sizes, drawn at build time by
# a small Qt Svg tool.
set(QUORVI_ICON_SVG ${CMAKE_SOURCE_DIR}/src/app/icons/quorvi.svg)
set(QUORVI_ICON_SIZES 16 24 32 48 64 128 256 512)
install(FILES ${QUORVI_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps)
find_package(Qt6 COMPONENTS Svg)
if(TARGET Qt6::Svg)
  qt_add_executable(quorvi_render_icon ${QUORVI_PACKAGING_DIR}/icons/render_icon.cpp)
  target_link_libraries(quorvi_render_icon PRIVATE Qt6::Gui Qt6::Svg)
  set_target_properties(quorvi_render_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
  set(icon_dir ${CMAKE_BINARY_DIR}/packaging/icons)
  set(icon_files)
  foreach(size ${QUORVI_ICON_SIZES})
    list(APPEND icon_files ${icon_dir}/${size}x${size}/apps/quorvi.png)
  endforeach()
  add_custom_command(
    OUTPUT ${icon_files}
    COMMAND quorvi_render_icon ${QUORVI_ICON_SVG} ${icon_dir} quorvi ${QUORVI_ICON_SIZES}
    DEPENDS quorvi_render_icon ${QUORVI_ICON_SVG}
    COMMENT "Drawing the application icon at ${QUORVI_ICON_SIZES} pixels"
    VERBATIM)
  add_custom_target(quorvi_icons ALL DEPENDS ${icon_files})
  foreach(size ${QUORVI_ICON_SIZES})
    install(FILES ${icon_dir}/${size}x${size}/apps/quorvi.png DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "Qt Svg not found (qt6-svg-dev): the package carries the scalable icon only")
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvi)
set(CPACK_PACKAGE_VENDOR Quorvi)
set(CPACK_PACKAGE_CONTACT "Quorvi <support@quorvi.net>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop client of the Quorvi VPN service")
set(CPACK_PACKAGE_DESCRIPTION
  "Sign in to a Quorvi account, pick an exit location and connect with one button. Kill switch, DNS\n\
and IPv6 settings, traffic rules, a speed test and an app lock. The tunnel engine library is\n\
installed separately as /usr/lib/quorvi/libquorvi.so.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quorvi.net/)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The shared libraries the executable links, as dpkg-shlibdeps finds them; then what it loads at
# run time that no linker sees: the QML modules it imports (and Qt.labs.folderlistmodel, which Qt's
# own file dialog imports where the desktop offers no native one), the platform plugins (X11) and
# the SVG image plugin (the country flags).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The scanner's library is the package's own: its users find it there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${QUORVI_INSTALL_LIBDIR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtqml, qml6-module-qtqml-workerscript, qml6-module-qtqml-models, qml6-module-qtquick, \
qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, \
qml6-module-qtquick-window, qml6-module-qtquick-shapes, qml6-module-qtquick-dialogs, \
qml6-module-qt-labs-folderlistmodel, qml6-module-qtmultimedia, qt6-qpa-plugins, libqt6svg6")
# A secret service for the session and the tokens (any of the desktops' own), Wayland, and Qt's
# own texts of the standard dialogs in the client's languages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager | keepassxc, qt6-wayland, qt6-translations-l10n")
include(CPack)
