# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts in place for the desktop, and the Debian package
# that CPack builds from it (`cpack --preset package`).
include(GNUInstallDirs)

set(ORENDEL_APP_ID org.orendel.Orendel)
set(desktop_dir ${PROJECT_SOURCE_DIR}/res/desktop)
set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

install(TARGETS orendel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/res/ox.html DESTINATION ${CMAKE_INSTALL_DATADIR}/orendel)
install(FILES ${desktop_dir}/${ORENDEL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/${ORENDEL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop_dir}/orendel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The hand-drawn 16 and 32 pixel icons with their double-size forms for
# screens of scale 2, the larger ones rendered from the SVG.
foreach(size 16 32)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/app-${size}.png
    DESTINATION ${hicolor}/${size}x${size}/apps RENAME ${ORENDEL_APP_ID}.png)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/app-${size}@2x.png
    DESTINATION ${hicolor}/${size}x${size}@2/apps RENAME ${ORENDEL_APP_ID}.png)
endforeach()
foreach(size 48 64 128 256)
  install(FILES ${desktop_dir}/${ORENDEL_APP_ID}-${size}.png
    DESTINATION ${hicolor}/${size}x${size}/apps RENAME ${ORENDEL_APP_ID}.png)
endforeach()
install(FILES ${desktop_dir}/${ORENDEL_APP_ID}.svg DESTINATION ${hicolor}/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orendel)
set(CPACK_PACKAGE_VENDOR "The Orendel developers")
set(CPACK_PACKAGE_CONTACT "The Orendel developers <diary@orendel.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://orendel.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "password-protected calendar diary")
set(CPACK_PACKAGE_DESCRIPTION
  "Orendel keeps a diary in a month calendar: the day chosen owns a rich-text\n\
page with pictures, a recorded sound diary and a list of alarms.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries the program links come from dpkg-shlibdeps. Qt loads its
# platform plugins at run time: X11's comes with libqt6gui6, the offscreen
# one that the export and search commands use with qt6-qpa-plugins, and
# Wayland's is recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-dejavu-core")
include(CPack)
