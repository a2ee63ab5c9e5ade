# Installs the BUILD tree into a fresh prefix under WORK and checks it:
# every file there and nothing else, the program run headless from there with
# SCRIPT (its assets and settings found from its own folder, the game saved
# in the per-user data folder), and the desktop entry and the metainfo
# through desktop-file-validate and appstreamcli.
#
#   cmake -DBUILD=<build tree> -DASSETS=<baked assets> -DID=<identifier>
#         -DSCRIPT=<script> -DWORK=<folder> -P CheckInstall.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake)
zandrel_require_tools(install "desktop-file-utils, appstream" desktop-file-validate appstreamcli)

set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install ${BUILD} --prefix ${prefix} ended with status ${status}")
endif()

zandrel_expected_files(expected bin/zandrel ${ASSETS} ${ID})
file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
list(SORT found)
zandrel_compare_files("the installed prefix ${prefix}" "${expected}" "${found}")

zandrel_run_installed(${prefix}/bin/zandrel ${SCRIPT} ${WORK})
if(NOT EXISTS ${WORK}/run/installed-title.png)
    message(FATAL_ERROR "the installed run wrote no screenshot")
endif()
set(store "")
if(EXISTS ${ZANDREL_DATA}/store.json)
    file(READ ${ZANDREL_DATA}/store.json store)
endif()
if(NOT store MATCHES "luutrochoi")
    message(FATAL_ERROR "the installed run saved no game in ${ZANDREL_DATA}/store.json: ${store}")
endif()

execute_process(COMMAND ${desktop-file-validate_path} ${prefix}/share/applications/${ID}.desktop
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate ${ID}.desktop:\n${output}")
endif()
execute_process(COMMAND ${appstreamcli_path} validate --no-net --pedantic
                        ${prefix}/share/metainfo/${ID}.metainfo.xml
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate ${ID}.metainfo.xml:\n${output}")
endif()
