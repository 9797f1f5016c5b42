# What `cmake --install` puts where (GNU install dirs under the prefix), and the Debian package
# `make package` builds from the same rules (CPack's DEB generator).
set(TRIO_APP_ID org.triotiles.TrioTiles)
set(TRIO_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/triotiles")
set(TRIO_MAN_ASSETS "${CMAKE_INSTALL_FULL_DATADIR}/triotiles")
set(TRIO_MAN_DOCS "${CMAKE_INSTALL_FULL_DATADIR}/doc/triotiles")

install(TARGETS triotiles RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${TRIO_INSTALL_ASSETS}")

configure_file("${CMAKE_SOURCE_DIR}/dist/${TRIO_APP_ID}.metainfo.xml" "${CMAKE_BINARY_DIR}/dist/${TRIO_APP_ID}.metainfo.xml"
  @ONLY)
install(FILES "${CMAKE_SOURCE_DIR}/dist/${TRIO_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/dist/${TRIO_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

install(FILES "${CMAKE_SOURCE_DIR}/assets/sprites/ui/app_icon.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${TRIO_APP_ID}.svg")
foreach(size 16 24 32 48 64 128 256)
  install(FILES "${CMAKE_SOURCE_DIR}/dist/icons/${size}x${size}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME "${TRIO_APP_ID}.png")
endforeach()

# The manual page, compressed without a time stamp (-n) so two builds give the same file.
configure_file("${CMAKE_SOURCE_DIR}/dist/triotiles.6" "${CMAKE_BINARY_DIR}/dist/triotiles.6" @ONLY)
find_program(TRIO_GZIP gzip REQUIRED)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/dist/triotiles.6.gz"
  COMMAND "${TRIO_GZIP}" -9nkf "${CMAKE_BINARY_DIR}/dist/triotiles.6"
  DEPENDS "${CMAKE_BINARY_DIR}/dist/triotiles.6" VERBATIM)
add_custom_target(triotiles_man ALL DEPENDS "${CMAKE_BINARY_DIR}/dist/triotiles.6.gz")
install(FILES "${CMAKE_BINARY_DIR}/dist/triotiles.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" "${CMAKE_SOURCE_DIR}/CREDITS.md" "${CMAKE_SOURCE_DIR}/README.md"
  "${CMAKE_SOURCE_DIR}/dist/copyright" DESTINATION "${TRIO_DOCDIR}")

# The Debian package. Its libraries come from dpkg-shlibdeps; libcurl is opened at run time (the
# first web request), so no tool sees it: it is declared.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME triotiles)
set(CPACK_PACKAGE_VENDOR "The Trio Tiles developers")
# Who answers for the package: a packager sets their own (-DTRIO_PACKAGE_CONTACT="Name <mail>").
set(TRIO_PACKAGE_CONTACT "The Trio Tiles developers <developers@triotiles.org>" CACHE STRING
  "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${TRIO_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calm triple tile-match puzzle")
set(CPACK_PACKAGE_DESCRIPTION "Tap free stones of a layered heap into a tray of seven slots;\n three alike are scored and vanish. Two hundred levels, boosters and tile sets.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85.0)")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Same folders, same modes, whatever the umask of the machine that builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
