# What an installation holds, for the install and package checks.

# zandrel_require_tools(<check> <packages> <tool>...): finds each tool as
# <tool>_path; without one, says that the check is skipped (the pattern
# ctest skips on) and ends the calling script.
macro(zandrel_require_tools check packages)
    foreach(tool ${ARGN})
        find_program(${tool}_path ${tool})
        if(NOT ${tool}_path)
            message("the ${check} check is skipped: ${tool} is missing (${packages})")
            return()
        endif()
    endforeach()
endmacro()
#
# zandrel_expected_files(<out> <program> <assets> <id>): the sorted paths of
# every file under the prefix: the program at <program> (bin/zandrel, or
# games/zandrel in the Debian package), every baked file of <assets> under
# share/zandrel/ beside the settings, and the desktop entry, icons, metainfo,
# manual page and documents named by the program's identifier <id>.
function(zandrel_expected_files out program assets id)
    set(files ${program} share/zandrel/zandrel.json share/applications/${id}.desktop
              share/icons/hicolor/scalable/apps/${id}.svg share/metainfo/${id}.metainfo.xml
              share/man/man6/zandrel.6.gz share/doc/zandrel/copyright share/doc/zandrel/changelog.gz)
    foreach(size 48 64 128 192 256 512)
        list(APPEND files share/icons/hicolor/${size}x${size}/apps/${id}.png)
    endforeach()
    file(GLOB_RECURSE baked LIST_DIRECTORIES false RELATIVE ${assets} ${assets}/*)
    list(REMOVE_ITEM baked .baked)
    if(NOT baked)
        message(FATAL_ERROR "no baked assets in ${assets}")
    endif()
    list(TRANSFORM baked PREPEND share/zandrel/)
    list(APPEND files ${baked})
    list(SORT files)
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# zandrel_compare_files(<what> <expected> <found>): fails naming what is
# missing from, or more than, the expected list (both sorted).
function(zandrel_compare_files what expected found)
    if(expected STREQUAL found)
        return()
    endif()
    set(missing ${expected})
    set(extra ${found})
    if(found)
        list(REMOVE_ITEM missing ${found})
    endif()
    if(expected)
        list(REMOVE_ITEM extra ${expected})
    endif()
    list(LENGTH missing missing_count)
    list(SUBLIST missing 0 20 missing)
    list(SUBLIST extra 0 20 extra)
    message(FATAL_ERROR "${what}: ${missing_count} files missing (${missing}); not expected: ${extra}")
endfunction()

# zandrel_run_installed(<program> <script> <work>): runs the installed
# <program> headless with <script> in the fresh folder <work>/run, with a
# home folder of its own (<work>/home) and nothing of the build on its path
# or its command line; fails unless it ends with status 0 and prints
# nothing (no missing asset, no unreadable settings), and answers in
# ZANDREL_DATA the per-user data folder it was given.
function(zandrel_run_installed program script work)
    file(REMOVE_RECURSE ${work}/run ${work}/home)
    file(MAKE_DIRECTORY ${work}/run ${work}/home)
    get_filename_component(folder ${program} DIRECTORY)
    get_filename_component(name ${program} NAME)
    execute_process(
        COMMAND env -i PATH=${folder}:/usr/bin:/bin HOME=${work}/home LANG=C.UTF-8
                ${name} --headless --seed 1 --set ads.blockAds=true --script ${script}
        WORKING_DIRECTORY ${work}/run
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT status EQUAL 0 OR NOT output STREQUAL "")
        message(FATAL_ERROR "${program} --script ${script} ended with status ${status}:\n${output}")
    endif()
    set(ZANDREL_DATA ${work}/home/.local/share/zandrel PARENT_SCOPE)
endfunction()
