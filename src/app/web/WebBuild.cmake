# The browser build, included by the top CMakeLists.txt under Emscripten: the
# game's floors, the browser backend and the web page's program, linked into
# zandrel.js and zandrel.wasm with the baked assets packed into zandrel.data
# and index.html beside them, in build/web/site/, ready for any static web
# server.
#
# The assets are baked by the native build (the baker is a desktop program):
# ZANDREL_WEB_ASSETS names the checkout's baked assets. The page packs the
# pictures of one density, ZANDREL_WEB_DENSITY, which every screen reads:
# the browser decodes every packed picture while the page loads, so one set
# keeps the download and the start short.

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
set(packed ${PROJECT_BINARY_DIR}/packed-assets)
add_executable(zandrel_web_page src/app/web/main.cpp)
target_link_libraries(zandrel_web_page PRIVATE zandrel_webpage)
zandrel_target_options(zandrel_web_page)
set_target_properties(zandrel_web_page PROPERTIES
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${ZANDREL_NODE_MODULES}")
set_target_properties(zandrel_web_page PROPERTIES OUTPUT_NAME zandrel RUNTIME_OUTPUT_DIRECTORY ${site})
# Pictures are decoded by the browser as the package arrives (the preload
# plugins); sounds stay bytes for Web Audio's decoder.
target_link_options(zandrel_web_page PRIVATE
    "SHELL:--preload-file ${packed}@/assets"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/config/zandrel.json@/zandrel.json"
    --use-preload-plugins
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=1
    -sMAX_WEBGL_VERSION=1
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString)
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${ZANDREL_WEB_ASSETS}/*)
set(packed_stamp ${PROJECT_BINARY_DIR}/packed-assets.stamp)
add_custom_command(
    OUTPUT ${packed_stamp}
    COMMAND ${CMAKE_COMMAND} -DFROM=${ZANDREL_WEB_ASSETS} -DTO=${packed} -DDENSITY=${ZANDREL_WEB_DENSITY}
            -P ${PROJECT_SOURCE_DIR}/src/app/web/PackAssets.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${packed_stamp}
    DEPENDS ${web_assets} ${PROJECT_SOURCE_DIR}/src/app/web/PackAssets.cmake
    COMMENT "Gathering the pictures of density ${ZANDREL_WEB_DENSITY} and the sounds for the web page"
    VERBATIM)
add_custom_target(web_packed_assets DEPENDS ${packed_stamp})
add_dependencies(zandrel_web_page web_packed_assets)
set_property(TARGET zandrel_web_page APPEND PROPERTY LINK_DEPENDS ${packed_stamp}
                                                                  ${PROJECT_SOURCE_DIR}/config/zandrel.json)
add_custom_command(
    OUTPUT ${site}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/src/app/web/index.html ${site}/index.html
    DEPENDS ${PROJECT_SOURCE_DIR}/src/app/web/index.html
    VERBATIM)
add_custom_target(web_page_html ALL DEPENDS ${site}/index.html)
