# Makes the Debian package of the build (cpack -G DEB with CONFIG) under WORK
# and checks it: its contents list holds every installed file and nothing
# else, it depends on the package of every library the program links,
# lintian finds no error in it, and it installs into an empty system root,
# where the menu entry's program runs SCRIPT, and is purged from it without
# a file left behind.
#
#   cmake -DCONFIG=<CPackConfig.cmake> -DASSETS=<baked assets> -DID=<identifier>
#         -DSCRIPT=<script> -DWORK=<folder> -P CheckPackage.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake)
zandrel_require_tools(package "dpkg-dev, lintian, binutils" cpack dpkg dpkg-deb dpkg-shlibdeps lintian readelf)

# Runs a command; fails with its output unless it ends with status 0.
function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} ended with status ${status}:\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
run("cpack" ${cpack_path} -G DEB --config ${CONFIG} -B ${WORK}/package)
file(GLOB package ${WORK}/package/*.deb)
list(LENGTH package count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} Debian packages: ${package}")
endif()

# The contents list: every file of an installation, under /usr.
run("dpkg-deb --contents" ${dpkg-deb_path} --contents ${package})
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" lines "${output}")
set(found "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\\./usr/(.*)\n$" "\\1" path "${line}")
    list(APPEND found ${path})
endforeach()
list(SORT found)
zandrel_expected_files(expected games/zandrel ${ASSETS} ${ID})
zandrel_compare_files("the contents of ${package}" "${expected}" "${found}")

# Every library the program needs comes from a package it depends on.
file(MAKE_DIRECTORY ${WORK}/unpacked)
run("dpkg-deb --extract" ${dpkg-deb_path} --extract ${package} ${WORK}/unpacked)
run("dpkg-deb --field" ${dpkg-deb_path} --field ${package} Depends)
string(REGEX MATCHALL "[a-z0-9][a-z0-9+.-]+( \\([^)]*\\))?" depends "${output}")
list(TRANSFORM depends REPLACE " .*" "")
run("readelf" ${readelf_path} --dynamic ${WORK}/unpacked/usr/games/zandrel)
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${output}")
if(NOT needed)
    message(FATAL_ERROR "the packaged program names no shared library")
endif()
foreach(entry IN LISTS needed)
    string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" library "${entry}")
    execute_process(COMMAND ${dpkg_path} --search "*/${library}" OUTPUT_VARIABLE owners ERROR_QUIET)
    string(REGEX MATCHALL "(^|\n)[^:\n]+" owners "${owners}")
    list(TRANSFORM owners STRIP)
    set(covered FALSE)
    foreach(owner IN LISTS owners)
        list(FIND depends ${owner} at)
        if(NOT at EQUAL -1)
            set(covered TRUE)
        endif()
    endforeach()
    if(NOT covered)
        message(FATAL_ERROR "the program links ${library} (from ${owners}), but the package depends only on ${depends}")
    endif()
endforeach()
foreach(sdl libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0)
    if(NOT sdl IN_LIST depends)
        message(FATAL_ERROR "the package does not depend on ${sdl}: ${depends}")
    endif()
endforeach()

execute_process(COMMAND ${lintian_path} --fail-on error --tag-display-limit 0 ${package}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR output MATCHES "(^|\n)E: ")
    message(FATAL_ERROR "lintian finds errors in ${package}:\n${output}")
endif()

# Installed into an empty system root (its dependencies are the host's, so
# dpkg is told not to look for them there), then purged from it.
set(root ${WORK}/root)
foreach(folder info updates triggers)
    file(MAKE_DIRECTORY ${root}/var/lib/dpkg/${folder})
endforeach()
file(TOUCH ${root}/var/lib/dpkg/status ${root}/var/lib/dpkg/available)
set(dpkg ${dpkg_path} --root=${root} --log=/dev/null --force-not-root --force-depends)
run("dpkg --install" ${dpkg} --install ${package})
file(STRINGS ${root}/usr/share/applications/${ID}.desktop exec REGEX "^Exec=")
file(STRINGS ${root}/usr/share/applications/${ID}.desktop icon REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec "${exec}")
if(NOT EXISTS ${root}/usr/games/${exec} OR NOT icon STREQUAL "Icon=${ID}")
    message(FATAL_ERROR "the menu entry's ${exec} or ${icon} is not in the package")
endif()
zandrel_run_installed(${root}/usr/games/${exec} ${SCRIPT} ${WORK})
run("dpkg --purge" ${dpkg} --purge zandrel)
file(GLOB_RECURSE left LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
list(FILTER left EXCLUDE REGEX "^var/lib/dpkg/")
file(GLOB_RECURSE left_folders LIST_DIRECTORIES true RELATIVE ${root} ${root}/usr/*)
if(left OR left_folders)
    message(FATAL_ERROR "purging the package leaves ${left} ${left_folders}")
endif()
