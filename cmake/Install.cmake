# `cmake --install` lays out a Linux desktop game: the binary in bin/, the assets (with the demo
# scripts) in share/quorvex/, the desktop entry, the icon in the hicolor theme's sizes and the
# AppStream metainfo. `cpack -G DEB` makes two packages, as Debian packs games: "quorvex" (the
# program, its dependencies read from the binary by dpkg-shlibdeps) and "quorvex-data" (the
# assets, for every architecture), which the first depends on at the same version.
include(GNUInstallDirs)
set(QUORVEX_APP_ID org.quorvex.Quorvex)
set(QUORVEX_DESKTOP_SOURCES ${PROJECT_SOURCE_DIR}/Resources/desktop)
set(QUORVEX_ICON_SIZES 16 24 32 48 64 128 256 512)

install(TARGETS quorvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)

if(NOT QUORVEX_ASSET_DIR STREQUAL "")
  set(QUORVEX_INSTALL_ASSETS ${QUORVEX_ASSET_DIR})
else()
  set(QUORVEX_INSTALL_ASSETS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Resources)
endif()
# Resolved through links, so a build sharing another's assets installs the files themselves.
install(DIRECTORY ${QUORVEX_INSTALL_ASSETS}/ DESTINATION ${QUORVEX_INSTALL_DATADIR} COMPONENT data
        PATTERN ".partial-*" EXCLUDE)

install(FILES ${QUORVEX_DESKTOP_SOURCES}/${QUORVEX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
# The day PROJECT_VERSION was released: fixed, so that the same sources make the same package.
set(QUORVEX_RELEASE_DATE 2026-12-24)
configure_file(${QUORVEX_DESKTOP_SOURCES}/${QUORVEX_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${QUORVEX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${QUORVEX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

# The icon: the SVG as it is, and a PNG for each size, drawn at build time.
install(FILES ${QUORVEX_DESKTOP_SOURCES}/${QUORVEX_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
find_program(QUORVEX_RSVG rsvg-convert REQUIRED)
set(QUORVEX_ICON_PNGS)
foreach(size ${QUORVEX_ICON_SIZES})
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${QUORVEX_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${QUORVEX_RSVG} -w ${size} -h ${size} ${QUORVEX_DESKTOP_SOURCES}/${QUORVEX_APP_ID}.svg -o ${png}
    DEPENDS ${QUORVEX_DESKTOP_SOURCES}/${QUORVEX_APP_ID}.svg
    COMMENT "Icon ${size}x${size}")
  list(APPEND QUORVEX_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()
add_custom_target(icons ALL DEPENDS ${QUORVEX_ICON_PNGS})

set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VENDOR "Quorvex developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "twelve home-science experiments for children, step by step")
set(CPACK_PACKAGE_DESCRIPTION
    "A child carries out twelve home-science experiments on a lab bench, one step at a time, led by a voice, a pointing hand and pulsing rings. With captions of every voice-over and a demo mode.")
set(QUORVEX_PACKAGE_CONTACT "Quorvex developers <packagers@quorvex.invalid>" CACHE STRING
    "The Maintainer of the .deb")
set(CPACK_PACKAGE_CONTACT ${QUORVEX_PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME quorvex)
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DATA_PACKAGE_NAME quorvex-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
include(CPack)
cpack_add_component(data DISPLAY_NAME "Quorvex data" DESCRIPTION "the pictures, voices, music and texts of Quorvex")
cpack_add_component(game DISPLAY_NAME "Quorvex" DEPENDS data)
