# Install rules: the program, its assets beside it (share/perch/assets, found from bin/perch), a
# desktop entry, icons, the AppStream metainfo and the licence files. The tree is relocatable:
# nothing in it names the prefix it was installed to.
#   cmake --install build --prefix P          everything, with a copy of the fonts (component fonts)
#   bash scripts/package.sh                   a Debian package, which uses the system's fonts instead
include(GNUInstallDirs)
set(CMAKE_INSTALL_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/perch")  # the package's name, not the project's

set(PERCH_APP_ID example.perch_game.Perch)
set(PERCH_SHARE "${CMAKE_INSTALL_DATADIR}/perch")

install(TARGETS perch RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT game)
foreach(folder scenes resources sounds levels)
  install(DIRECTORY "${PERCH_ASSETS_DIR}/${folder}" DESTINATION "${PERCH_SHARE}/assets" COMPONENT game)
endforeach()

install(FILES "${CMAKE_SOURCE_DIR}/packaging/${PERCH_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT game)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES "${CMAKE_SOURCE_DIR}/packaging/icons/perch-${size}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME perch.png COMPONENT game)
endforeach()
install(FILES "${CMAKE_SOURCE_DIR}/web/page/icon.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME perch.svg COMPONENT game)

# (CMake dates it by SOURCE_DATE_EPOCH when that is set: Version.cmake sets it from the commit.)
string(TIMESTAMP PERCH_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file("${CMAKE_SOURCE_DIR}/packaging/${PERCH_APP_ID}.metainfo.xml.in"
  "${CMAKE_BINARY_DIR}/packaging/${PERCH_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/packaging/${PERCH_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT game)

install(FILES "${CMAKE_SOURCE_DIR}/packaging/copyright"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT game)
execute_process(COMMAND gzip -9nc "${CMAKE_SOURCE_DIR}/packaging/perch.6"
  OUTPUT_FILE "${CMAKE_BINARY_DIR}/packaging/perch.6.gz")
install(FILES "${CMAKE_BINARY_DIR}/packaging/perch.6.gz"
  DESTINATION "${CMAKE_INSTALL_MANDIR}/man6" COMPONENT game)

# The faces the game draws its text in, for a tree that runs where they are not installed.
set(PERCH_FONT_FILES /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
install(FILES ${PERCH_FONT_FILES} DESTINATION "${PERCH_SHARE}/fonts" COMPONENT fonts)
install(FILES /usr/share/doc/fonts-dejavu-core/copyright DESTINATION "${PERCH_SHARE}/fonts"
  RENAME DejaVu-LICENSE COMPONENT fonts)
