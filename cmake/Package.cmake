# `make package`: a Debian package made by CPack. The game goes to /usr/games, the map server
# to /usr/bin, the asset bundle to /usr/share/lustre-blocks (found there as <exe>/../share),
# with a desktop entry, hicolor icons drawn by lustre-art, AppStream metainfo whose screenshots
# the game draws (scripts/package-screenshots.py), manual pages and the Debian docs. The
# pictures and compressed pages are made by the lb_package_files target, which `make package`
# builds before running cpack.
include(GNUInstallDirs)

# Placeholders like those of config/define.json: set them for a release.
set(LB_APP_ID "com.example.LustreBlocks" CACHE STRING "The desktop and AppStream id")
set(LB_HOMEPAGE "https://example.com/lustre-blocks" CACHE STRING "The project's web page")
set(LB_SCREENSHOT_URL "https://example.com/lustre-blocks/screenshots" CACHE STRING
    "Where the listing's screenshots (made in build/package/screenshots) are published")
set(LB_MAINTAINER_MAIL "maintainers@example.com" CACHE STRING "The package maintainer's mail")

set(LB_PACKAGE_DIR ${PROJECT_BINARY_DIR}/package)
configure_file(${PROJECT_SOURCE_DIR}/packaging/lustre-blocks.desktop.in
               ${LB_PACKAGE_DIR}/${LB_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/metainfo.xml.in
               ${LB_PACKAGE_DIR}/${LB_APP_ID}.metainfo.xml @ONLY)
foreach(page lustre-blocks.6 lustre-devserver.1 changelog)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${page} ${LB_PACKAGE_DIR}/${page} @ONLY)
endforeach()

find_program(LB_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${LB_PACKAGE_DIR}/lustre-blocks.6.gz ${LB_PACKAGE_DIR}/lustre-devserver.1.gz
         ${LB_PACKAGE_DIR}/changelog.gz
  COMMAND ${LB_GZIP} -9nkf lustre-blocks.6 lustre-devserver.1 changelog
  DEPENDS ${LB_PACKAGE_DIR}/lustre-blocks.6 ${LB_PACKAGE_DIR}/lustre-devserver.1
          ${LB_PACKAGE_DIR}/changelog
  WORKING_DIRECTORY ${LB_PACKAGE_DIR})
add_custom_command(OUTPUT ${LB_PACKAGE_DIR}/icons.stamp
  COMMAND lustre-art ${LB_PACKAGE_DIR}/icons ${LB_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${LB_PACKAGE_DIR}/icons.stamp
  DEPENDS lustre-art)
add_custom_command(OUTPUT ${LB_PACKAGE_DIR}/screenshots.stamp
  COMMAND ${LB_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/package-screenshots.py
          $<TARGET_FILE:lustre-blocks> ${LB_PACKAGE_DIR}/screenshots
  COMMAND ${CMAKE_COMMAND} -E touch ${LB_PACKAGE_DIR}/screenshots.stamp
  DEPENDS lustre-blocks lb_assets ${PROJECT_SOURCE_DIR}/scripts/package-screenshots.py)
add_custom_target(lb_package_files
  DEPENDS ${LB_PACKAGE_DIR}/lustre-blocks.6.gz ${LB_PACKAGE_DIR}/icons.stamp
          ${LB_PACKAGE_DIR}/screenshots.stamp)

install(TARGETS lustre-blocks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}/../games)
install(TARGETS lustre-devserver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${LB_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lustre-blocks)
install(FILES ${LB_PACKAGE_DIR}/${LB_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LB_PACKAGE_DIR}/${LB_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${LB_PACKAGE_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        OPTIONAL)
install(FILES ${LB_PACKAGE_DIR}/lustre-blocks.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        OPTIONAL)
install(FILES ${LB_PACKAGE_DIR}/lustre-devserver.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${LB_PACKAGE_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lustre-blocks OPTIONAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lustre-blocks)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${LB_PACKAGE_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The Lustre Blocks developers <${LB_MAINTAINER_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "block-placement puzzle with jewel pieces")
# The long description below the summary line, which CPack puts first.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Drag pieces from three slots onto an 8 x 8 board; full rows and columns clear\nin a wave, with scores and combos; when no piece fits, the game is over.\n\nThe package also holds lustre-devserver, the map server of the game's\nboard-layout editor.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LB_HOMEPAGE})
# The libraries the executables link, found by dpkg-shlibdeps; SDL opens the browser for links
# through xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
