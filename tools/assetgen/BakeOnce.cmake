# Bakes the assets into the folder every build of this checkout shares, but
# only when the baker's sources or the art changed since the last bake: a
# second build preset finds the folder baked and copies the contact sheet.
# The desktop icons are baked with the rest, into their own folder.
#
#   cmake -DBAKER=assetgen -DSOURCE_DIR=<checkout> -DOUT=<assets folder>
#         -DSHEET=<contact sheet of this build> -DICONS=<icons folder>
#         -DICON_NAME=<the program's identifier> -P BakeOnce.cmake
file(MAKE_DIRECTORY ${OUT})
file(LOCK ${OUT}.lock GUARD PROCESS TIMEOUT 3600)

# Everything the bake is made from.
file(GLOB_RECURSE inputs LIST_DIRECTORIES false
     ${SOURCE_DIR}/assets/art/*
     ${SOURCE_DIR}/tools/assetgen/*.cpp
     ${SOURCE_DIR}/tools/assetgen/*.h)
list(APPEND inputs ${SOURCE_DIR}/src/catalogue/ResourceCatalogue.h ${SOURCE_DIR}/src/catalogue/FontTables.h
     ${SOURCE_DIR}/src/platform/Density.h ${SOURCE_DIR}/src/platform/WideScenery.h)
list(SORT inputs)
set(fingerprint "")
foreach(input IN LISTS inputs)
    if(EXISTS ${input})
        file(SHA256 ${input} hash)
        file(RELATIVE_PATH name ${SOURCE_DIR} ${input})
        string(APPEND fingerprint "${name} ${hash}\n")
    endif()
endforeach()
string(APPEND fingerprint "icons ${ICONS} ${ICON_NAME}\n")
string(SHA256 fingerprint "${fingerprint}")

set(stamp ${OUT}/.baked)
set(sheet ${OUT}/../contact-sheet.png)
set(baked "")
if(EXISTS ${stamp})
    file(READ ${stamp} baked)
endif()
if(baked STREQUAL fingerprint AND EXISTS ${sheet} AND EXISTS ${ICONS}/hicolor/scalable/apps/${ICON_NAME}.svg)
    message(STATUS "The assets in ${OUT} are up to date")
else()
    file(REMOVE ${stamp})
    execute_process(COMMAND ${BAKER} --art ${SOURCE_DIR}/assets/art --out ${OUT} --sheet ${sheet}
                            --icons ${ICONS} --icon-name ${ICON_NAME}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the asset bake failed (status ${status})")
    endif()
    file(WRITE ${stamp} "${fingerprint}")
endif()
file(COPY_FILE ${sheet} ${SHEET} ONLY_IF_DIFFERENT)
