# Installing the desktop program, and its Debian package (cpack -G DEB).
#
#   <prefix>/bin/zandrel                         (the Debian package: /usr/games/zandrel)
#   <prefix>/share/zandrel/                      the baked assets, and zandrel.json
#   <prefix>/share/applications/<id>.desktop     the menu entry
#   <prefix>/share/icons/hicolor/*/apps/<id>.*   the icons the baker draws
#   <prefix>/share/metainfo/<id>.metainfo.xml    the AppStream metadata
#   <prefix>/share/man/man6/zandrel.6.gz
#   <prefix>/share/doc/zandrel/                  copyright, changelog.gz
#
# The program finds its assets and settings in ../share/zandrel from its own
# folder (SdlBackend::FindProgramFolders), so any prefix works; the folder
# names here are that rule's and are not to be moved to other ones.

set(zandrel_dist ${PROJECT_SOURCE_DIR}/dist)
set(zandrel_staged ${PROJECT_BINARY_DIR}/dist)
configure_file(${zandrel_dist}/zandrel.desktop.in ${zandrel_staged}/${ZANDREL_APP_ID}.desktop @ONLY)
configure_file(${zandrel_dist}/zandrel.metainfo.xml.in ${zandrel_staged}/${ZANDREL_APP_ID}.metainfo.xml @ONLY)
configure_file(${zandrel_dist}/zandrel.6 ${zandrel_staged}/zandrel.6 @ONLY)
configure_file(${zandrel_dist}/changelog ${zandrel_staged}/changelog @ONLY)

# Manual pages and changelogs are installed compressed, without a time stamp
# in the gzip header, so that the same sources give the same package.
set(zandrel_compressed "")
foreach(name zandrel.6 changelog)
    add_custom_command(
        OUTPUT ${zandrel_staged}/${name}.gz
        COMMAND gzip -9 -n -f -k ${zandrel_staged}/${name}
        DEPENDS ${zandrel_staged}/${name}
        VERBATIM)
    list(APPEND zandrel_compressed ${zandrel_staged}/${name}.gz)
endforeach()
add_custom_target(zandrel_dist_files ALL DEPENDS ${zandrel_compressed})

install(TARGETS zandrel RUNTIME DESTINATION bin)
# The Debian package keeps a game's program in /usr/games, as Debian's games
# are (cpack asks for it below); ../share/zandrel is the same from there.
install(CODE [[
    if(ZANDREL_GAMES_FOLDER)
        set(zandrel_prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
        file(MAKE_DIRECTORY "${zandrel_prefix}/games")
        file(RENAME "${zandrel_prefix}/bin/zandrel" "${zandrel_prefix}/games/zandrel")
        file(GLOB zandrel_left "${zandrel_prefix}/bin/*")
        if(NOT zandrel_left)
            file(REMOVE_RECURSE "${zandrel_prefix}/bin")
        endif()
    endif()
]])
install(DIRECTORY ${ZANDREL_ASSETS_DIR}/ DESTINATION share/zandrel PATTERN .baked EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/config/zandrel.json DESTINATION share/zandrel)
install(FILES ${zandrel_staged}/${ZANDREL_APP_ID}.desktop DESTINATION share/applications)
install(DIRECTORY ${ZANDREL_ICONS_DIR}/hicolor DESTINATION share/icons)
install(FILES ${zandrel_staged}/${ZANDREL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${zandrel_staged}/zandrel.6.gz DESTINATION share/man/man6)
install(FILES ${zandrel_dist}/copyright ${zandrel_staged}/changelog.gz DESTINATION share/doc/zandrel)

# The Debian package: the same files under /usr (the program in /usr/games,
# stripped), its library dependencies found by dpkg-shlibdeps from what the
# program links.
set(CPACK_CUSTOM_INSTALL_VARIABLES ZANDREL_GAMES_FOLDER=ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zandrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Zandrel developers <team@zandrel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade mining game: cast the hook and mine gold")
# The extended description, below the summary.
set(CPACK_PACKAGE_DESCRIPTION "A miner stands at the top of the screen and a hook swings below him: cast
it to catch gold, stones, diamonds and walking creatures before the level's
60 seconds run out, and spend the catch in the shop between levels. The
game speaks English and Vietnamese and plays with the mouse, touch, the
keyboard or a gamepad.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zandrel.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The audio mixer is loaded by name when the sound opens, not linked, so the
# libraries the program links do not name it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libsdl2-mixer-2.0-0)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
