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
set(LOOPSTAGE_LICENSE_TEXT "All rights reserved. No licence to copy, change or share the game is granted."
    CACHE STRING "The licence's text, for the package's copyright file")
set(LOOPSTAGE_COPYRIGHT_HOLDER "The Loopstage developers" CACHE STRING "Who holds the copyright of the game")
# Whoever builds the package is its maintainer: Debian's DEBFULLNAME and DEBEMAIL (as dch reads
# them) when set, else an address that says it is to be set (.invalid never resolves).
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(loopstage_default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(loopstage_default_maintainer "Loopstage packager <set-LOOPSTAGE_MAINTAINER@loopstage.invalid>")
endif()
set(LOOPSTAGE_MAINTAINER "${loopstage_default_maintainer}" CACHE STRING
    "Maintainer of the Debian package, Name <address>")
# Build trees configured before kept the former default, a made-up address: it gives way.
if(LOOPSTAGE_MAINTAINER MATCHES "noreply\\.c-seed-[0-9a-f]+\\.example")
  set(LOOPSTAGE_MAINTAINER "${loopstage_default_maintainer}" CACHE STRING "Maintainer of the Debian package, Name <address>"
      FORCE)
endif()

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

# The copyright file, the changelog and the manual page, where Debian looks for them (the
# compressed ones without a time stamp, so the package is the same from build to build).
string(REPLACE "\n" "\n " LOOPSTAGE_LICENSE_TEXT_INDENTED "${LOOPSTAGE_LICENSE_TEXT}")
set(LOOPSTAGE_LICENSE_TEXT " ${LOOPSTAGE_LICENSE_TEXT_INDENTED}")
configure_file(${CMAKE_SOURCE_DIR}/dist/copyright.in ${CMAKE_BINARY_DIR}/dist/copyright @ONLY)
execute_process(COMMAND date -u -R -d "${LOOPSTAGE_RELEASE_DATE} 12:00" OUTPUT_VARIABLE LOOPSTAGE_CHANGELOG_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog.in ${CMAKE_BINARY_DIR}/dist/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/loopstage.6.in ${CMAKE_BINARY_DIR}/dist/loopstage.6 @ONLY)
foreach(doc changelog loopstage.6)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/${doc}.gz
                     COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/dist/${doc}
                     DEPENDS ${CMAKE_BINARY_DIR}/dist/${doc} VERBATIM)
endforeach()
add_custom_target(dist_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/dist/changelog.gz ${CMAKE_BINARY_DIR}/dist/loopstage.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/dist/copyright ${CMAKE_BINARY_DIR}/dist/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/loopstage)
install(FILES ${CMAKE_BINARY_DIR}/dist/loopstage.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package. Library dependencies come from dpkg-shlibdeps; what the game opens at run
# time without linking it (the font, the GL and EGL drivers that libepoxy loads) is listed here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME loopstage)
set(CPACK_PACKAGE_VENDOR "Loopstage developers")
set(CPACK_PACKAGE_CONTACT "${LOOPSTAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Music toy: build a looping song with singing characters")
# Wrapped for the control file: its lines stay under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Drag characters from the sound pad onto the cells of a 3D stage and they\nsing their loops together, bar after bar: beats, bass, melodies and voices\nthat always fit. Flip the stage between its cute and its scary side and the\nsame band plays on in a darker key.\n\nRecord your own voice for the microphone singers, win locked characters in\na sorting puzzle and a puzzle cube, and save the song you built as a WAV\nfile.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# A game's binary belongs in /usr/games: the package moves it there (an install into a prefix
# keeps P/bin, which is on the player's PATH).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebGamesLayout.cmake)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LOOPSTAGE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
# Songs go to the Music folder that xdg-user-dir names; without it, to the data folder.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-user-dirs")
include(CPack)
