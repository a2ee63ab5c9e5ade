# Checks that every #include under ROOT (the src folder), and under TOOLS
# (the tools folder) when given, stays on its own floor or reaches one below
# it. Fails, naming each offending file and include, on any other include.
#
#   cmake -DROOT=<src folder> [-DTOOLS=<tools folder>] -P CheckIncludes.cmake

# The floors and what each may include: the one place that says which folder
# may include which (the build's libraries link along the same edges). A
# floor name allows every header of that floor, a path allows that one
# header, and <SDL> allows the SDL headers. A file belongs to the longest
# floor its path starts with; a file under TOOLS is named "tools/<path>". An
# include is the file beside the including one when there is one (as the
# compiler looks first), else the header of that path under ROOT.
set(ALLOWED_EDGES
    "platform: platform"
    "platform/sdl: platform platform/sdl <SDL>"
    "platform/fake: platform platform/fake"
    "platform/web: platform platform/web"
    # The stand-in ad and consent services run on the platform calls alone;
    # only the program wires them in.
    "platform/simulated: platform platform/simulated"
    # The resource catalogue and the font tables: data that the game and the
    # asset baker both read.
    "catalogue: platform catalogue"
    "widgets: platform catalogue widgets"
    # Gameplay reaches the shell only for the helper and the shared tables;
    # it knows the controller by a forward declaration.
    "gameplay: platform catalogue widgets gameplay shell/CacHam.h shell/ShopItems.h"
    "shell: platform catalogue widgets gameplay shell"
    "ads: platform catalogue widgets gameplay shell ads"
    # The shared program floor (main loop, scripts, state dump, screens) sits
    # on no backend; the desktop program adds the SDL one, the web page the
    # browser one.
    "app: platform platform/simulated catalogue widgets gameplay shell ads app"
    "app/desktop: platform platform/sdl platform/simulated catalogue widgets gameplay shell ads app app/desktop"
    "app/web: platform platform/web platform/simulated catalogue widgets gameplay shell ads app app/web"
    # The build-time tools (the asset baker) read the catalogue and the
    # platform's plain helpers, never the game.
    "tools: platform catalogue tools")

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}")
    message(FATAL_ERROR "CheckIncludes: ROOT must name the source folder (got \"${ROOT}\")")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
if(TOOLS)
    if(NOT IS_DIRECTORY "${TOOLS}")
        message(FATAL_ERROR "CheckIncludes: TOOLS must name the tools folder (got \"${TOOLS}\")")
    endif()
    get_filename_component(TOOLS "${TOOLS}" ABSOLUTE)
endif()

set(floors "")
foreach(edge IN LISTS ALLOWED_EDGES)
    string(REGEX MATCH "^[^:]+" floor "${edge}")
    string(REGEX REPLACE "^[^:]+:[ ]*" "" targets "${edge}")
    string(REPLACE " " ";" targets "${targets}")
    string(MAKE_C_IDENTIFIER "${floor}" key)
    set(allowed_${key} ${targets})
    list(APPEND floors "${floor}")
endforeach()

# The floor of a path relative to ROOT: the longest floor it lies in, or "".
function(floor_of path out)
    set(best "")
    string(LENGTH "" best_length)
    foreach(floor IN LISTS floors)
        string(LENGTH "${floor}" length)
        string(FIND "${path}" "${floor}/" at)
        if(at EQUAL 0 AND length GREATER best_length)
            set(best "${floor}")
            set(best_length ${length})
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The name of a file by its absolute path: its path under ROOT, or
# "tools/<path>" under TOOLS, or "" elsewhere.
function(name_of file out)
    set(name "")
    string(FIND "${file}" "${ROOT}/" in_root)
    if(TOOLS)
        string(FIND "${file}" "${TOOLS}/" in_tools)
    else()
        set(in_tools -1)
    endif()
    if(in_root EQUAL 0)
        file(RELATIVE_PATH name "${ROOT}" "${file}")
    elseif(in_tools EQUAL 0)
        file(RELATIVE_PATH name "${TOOLS}" "${file}")
        set(name "tools/${name}")
    endif()
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files "${ROOT}/*.h" "${ROOT}/*.cpp")
if(TOOLS)
    file(GLOB_RECURSE tool_files "${TOOLS}/*.h" "${TOOLS}/*.cpp")
    list(APPEND files ${tool_files})
endif()
list(SORT files)
set(violations 0)
foreach(file IN LISTS files)
    name_of("${file}" source)
    get_filename_component(source_dir "${file}" DIRECTORY)
    floor_of("${source}" floor)
    if(floor STREQUAL "")
        message("${source}: lies on no floor")
        math(EXPR violations "${violations} + 1")
        continue()
    endif()
    string(MAKE_C_IDENTIFIER "${floor}" key)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
        if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            set(included "${CMAKE_MATCH_1}")
            get_filename_component(beside "${source_dir}/${included}" ABSOLUTE)
            set(resolved "${included}")
            if(EXISTS "${beside}")
                name_of("${beside}" resolved)
            endif()
            floor_of("${resolved}" target)
            if(target STREQUAL "")
                set(target "(no floor)")
            endif()
        elseif(line MATCHES "#[ \t]*include[ \t]*<(SDL[^>]*)>")
            set(included "<${CMAKE_MATCH_1}>")
            set(resolved "${included}")
            set(target "<SDL>")
        else()
            continue()  # another system or library header
        endif()
        if(target IN_LIST allowed_${key} OR resolved IN_LIST allowed_${key})
            continue()
        endif()
        message("${source}: includes ${included}, but ${floor} may not reach ${target}")
        math(EXPR violations "${violations} + 1")
    endforeach()
endforeach()

list(LENGTH files checked)
if(violations GREATER 0)
    message(FATAL_ERROR "${violations} include(s) cross the floors the wrong way (${checked} files checked)")
endif()
message("includes: ${checked} files checked, every include goes down or stays on its floor")
