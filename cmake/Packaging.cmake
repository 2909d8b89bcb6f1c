# Installing the game as a desktop application, and its Debian package (cpack -G DEB).
#   cmake --install build --prefix P
# puts the binary in P/bin, every resource (generated and hand-written) in
# P/share/loopstage/resources, the desktop entry, the hicolor icons and the AppStream metainfo
# where desktops and software centres look for them.
set(LOOPSTAGE_APP_ID "io.github.loopstage.Loopstage" CACHE STRING "Reverse-DNS id of the desktop application")
set(LOOPSTAGE_HOMEPAGE "https://loopstage.github.io/" CACHE STRING "Home page shown by software centres")
set(LOOPSTAGE_SCREENSHOT_URL "https://loopstage.github.io/screenshots" CACHE STRING
    "Folder URL of the screenshots named in the AppStream metainfo (docs/screenshots/*.png)")
set(LOOPSTAGE_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence expression of the game")
set(LOOPSTAGE_MAINTAINER "Loopstage developers <maintainers@users.noreply.c-seed-79143b70.example>" CACHE STRING
    "Maintainer field of the Debian package")

set(loopstage_share ${CMAKE_INSTALL_DATADIR}/loopstage)

# Generated resources first, hand-written ones after: a designer's file of the same name wins, as
# it does in the build tree. The app icons go to the icon theme, not to the game's resources.
install(DIRECTORY ${LOOPSTAGE_BUILD_RESOURCES}/ DESTINATION ${loopstage_share}/resources
        PATTERN ".assetgen.stamp" EXCLUDE PATTERN "AppIcons" EXCLUDE)
install(DIRECTORY ${LOOPSTAGE_SOURCE_RESOURCES}/ DESTINATION ${loopstage_share}/resources)
install(DIRECTORY ${LOOPSTAGE_BUILD_RESOURCES}/AppIcons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

install(FILES ${CMAKE_SOURCE_DIR}/dist/loopstage.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${LOOPSTAGE_APP_ID}.desktop)
configure_file(${CMAKE_SOURCE_DIR}/dist/loopstage.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/dist/${LOOPSTAGE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${LOOPSTAGE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package. Library dependencies come from dpkg-shlibdeps; what the game opens at run
# time without linking it (the font, the GL and EGL drivers that libepoxy loads) is listed here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME loopstage)
set(CPACK_PACKAGE_VENDOR "Loopstage developers")
set(CPACK_PACKAGE_CONTACT "${LOOPSTAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Music toy: build a looping song with singing characters")
set(CPACK_PACKAGE_DESCRIPTION
    "Drag characters from the sound pad onto the cells of a 3D stage and they sing their loops together, bar after bar. Flip the stage between its cute and its scary side and the same band plays on in a darker key.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LOOPSTAGE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
include(CPack)
