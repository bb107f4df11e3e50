# The Debian package (bash scripts/package.sh): what cmake --install puts under /usr, less the copy
# of the fonts (the package depends on the system's), with its dependencies read from the shared
# libraries the program links (dpkg-shlibdeps).
set(PERCH_MAINTAINER "The Perch developers <developers@perch-game.example>")

# A native package's changelog: one entry for this build, compressed without a time stamp.
string(TIMESTAMP PERCH_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${CMAKE_BINARY_DIR}/packaging/changelog"
  "perch (${PERCH_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
  "  * Built from the game's repository at version ${PERCH_PACKAGE_VERSION}.\n\n"
  " -- ${PERCH_MAINTAINER}  ${PERCH_CHANGELOG_DATE}\n")
execute_process(COMMAND gzip -9nc "${CMAKE_BINARY_DIR}/packaging/changelog"
  OUTPUT_FILE "${CMAKE_BINARY_DIR}/packaging/changelog.gz")
install(FILES "${CMAKE_BINARY_DIR}/packaging/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT game)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME perch)
set(CPACK_PACKAGE_VERSION "${PERCH_PACKAGE_VERSION}")
set(CPACK_PACKAGE_CONTACT "${PERCH_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "The Perch developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics puzzle game: guide the bird to its nest")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Perch is a physics puzzle game. Each level is a small board: drag the sticks\n"
  "to where they belong, tap the bird, and watch it fly along its arrow and\n"
  "bounce its way to the nest, collecting three candies on the way. 300 levels\n"
  "in 20 themes, a level map, and a shop of birds and hats bought with coins.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://perch-game.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/packaging/debian-layout.cmake")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/cpack")
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/package")
include(CPack)
