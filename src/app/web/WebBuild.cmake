# The browser build, included by the top CMakeLists.txt under Emscripten: the
# game's floors, the browser backend and the web page's program, linked into
# zandrel.js and zandrel.wasm, then made into the site in build/web/site/
# (MakeSite.py): the program and the asset packs named by content hash, the
# page, its service worker and its manifest, ready for any static web server.
#
# The assets are baked by the native build (the baker is a desktop program):
# ZANDREL_WEB_ASSETS names the checkout's baked assets. The site carries the
# pictures of one density, ZANDREL_WEB_DENSITY, which every screen reads, as
# WebP, and the sounds as MP3, in one pack per group of asset-groups.txt.

set(ZANDREL_WEB_ASSETS "${PROJECT_SOURCE_DIR}/build/assets" CACHE PATH
    "Folder of the baked assets to pack (the default preset's build makes it)")
set(ZANDREL_WEB_DENSITY 2 CACHE STRING "Density of the pictures the web page packs (2 or 3)")
if(NOT EXISTS "${ZANDREL_WEB_ASSETS}")
    message(FATAL_ERROR "The web build packs the baked assets of the native build, and "
                        "\"${ZANDREL_WEB_ASSETS}\" does not exist: build the default preset first "
                        "(cmake --preset default && cmake --build --preset default).")
endif()

# nlohmann/json is header-only: the web build reads Debian's headers through a
# folder that holds only them, so that no other host header can be reached.
find_path(ZANDREL_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_only ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${json_only})
file(CREATE_LINK ${ZANDREL_JSON_INCLUDE}/nlohmann ${json_only}/nlohmann SYMBOLIC)
add_library(nlohmann_json_headers INTERFACE)
target_include_directories(nlohmann_json_headers SYSTEM INTERFACE ${json_only})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json_headers)

zandrel_shared_floors()
zandrel_library(zandrel_web DIRS src/platform/web LINKS zandrel_platform)
target_compile_definitions(zandrel_web PRIVATE ZANDREL_WEB_DENSITY=${ZANDREL_WEB_DENSITY})
zandrel_library(zandrel_webpage DIRS src/app/web LINKS zandrel_app zandrel_web)

# Debian's Emscripten runs its JavaScript optimiser on node, which finds
# Debian's node modules (acorn) only on node's module path.
set(ZANDREL_NODE_MODULES /usr/share/nodejs CACHE PATH "Folder of the node modules Emscripten's tools need")

set(site ${PROJECT_BINARY_DIR}/site)
set(program ${PROJECT_BINARY_DIR}/program)
add_executable(zandrel_web_page src/app/web/main.cpp)
target_link_libraries(zandrel_web_page PRIVATE zandrel_webpage)
zandrel_target_options(zandrel_web_page)
set_target_properties(zandrel_web_page PROPERTIES
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${ZANDREL_NODE_MODULES}")
set_target_properties(zandrel_web_page PROPERTIES OUTPUT_NAME zandrel RUNTIME_OUTPUT_DIRECTORY ${program})
# The settings file is small and read at start: it rides inside the program.
# The pictures and sounds come in the page's packs (index.html).
target_link_options(zandrel_web_page PRIVATE
    "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/config/zandrel.json@/zandrel.json"
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=1
    -sMAX_WEBGL_VERSION=1
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString)
set_property(TARGET zandrel_web_page APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/config/zandrel.json)

# The site: WebP pictures (cwebp), MP3 sounds (lame), content-hashed names.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(ZANDREL_CWEBP cwebp NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(ZANDREL_LAME lame NO_CMAKE_FIND_ROOT_PATH REQUIRED)
# The manifest's icons: the baker's 192 and 512 pixel icons, from the icon
# theme folder the native build writes beside the assets.
set(ZANDREL_WEB_ICON_THEME "${PROJECT_SOURCE_DIR}/build/icons/hicolor" CACHE PATH
    "Icon theme folder of the game's icons (<N>x<N>/apps/*.png) the web manifest names")
set(web_dir ${PROJECT_SOURCE_DIR}/src/app/web)
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${ZANDREL_WEB_ASSETS}/*@${ZANDREL_WEB_DENSITY}x.png
     ${ZANDREL_WEB_ASSETS}/*.wav)
set(icon_option)
set(web_icons)
foreach(size 192 512)
    file(GLOB icon CONFIGURE_DEPENDS ${ZANDREL_WEB_ICON_THEME}/${size}x${size}/apps/*.png)
    if(NOT icon)
        message(WARNING "No ${size} pixel icon in ${ZANDREL_WEB_ICON_THEME}: the web manifest goes without, and the "
                        "game cannot be installed (build the default preset first, which bakes the icons).")
    endif()
    foreach(file ${icon})
        list(APPEND icon_option --icon ${file})
        list(APPEND web_icons ${file})
    endforeach()
endforeach()
set(site_stamp ${PROJECT_BINARY_DIR}/site.stamp)
add_custom_command(
    OUTPUT ${site_stamp}
    COMMAND ${Python3_EXECUTABLE} ${web_dir}/MakeSite.py --program ${program} --assets ${ZANDREL_WEB_ASSETS}
            --density ${ZANDREL_WEB_DENSITY} --groups ${web_dir}/asset-groups.txt --page ${web_dir}/index.html
            --worker ${web_dir}/sw.js --manifest ${web_dir}/manifest.webmanifest ${icon_option}
            --cache ${PROJECT_BINARY_DIR}/site-cache --site ${site}
    COMMAND ${CMAKE_COMMAND} -E touch ${site_stamp}
    DEPENDS zandrel_web_page ${web_assets} ${web_icons} ${web_dir}/MakeSite.py ${web_dir}/asset-groups.txt
            ${web_dir}/index.html ${web_dir}/sw.js ${web_dir}/manifest.webmanifest
    COMMENT "Making the web site: the program, the pictures as WebP and the sounds as MP3 in packs by page"
    VERBATIM)
add_custom_target(web_site ALL DEPENDS ${site_stamp})
