# Plays the whole-level script LEVEL (it ends with quit) as a timedemo with
# and without --blend, a state dump added before its quit, and fails unless
# both runs end in the same dump, the same saved game and the same count of
# frames and activity steps: blending changes the drawing only.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${LEVEL} level)
string(REGEX REPLACE "quit\n$" "dump end.json\nquit\n" level "${level}")
if(NOT level MATCHES "dump end.json\nquit\n$")
    message(FATAL_ERROR "${LEVEL} does not end with quit")
endif()
file(WRITE ${WORK}/level.txt "${level}")

foreach(run unblended blended)
    set(blend)
    if(run STREQUAL blended)
        set(blend --blend)
    endif()
    file(MAKE_DIRECTORY ${WORK}/${run}/data)
    execute_process(
        COMMAND ${ZANDREL} --timedemo ${WORK}/level.txt ${blend} --seed 1 --set ads.blockAds=true
                --assets ${ASSETS} --data-dir ${WORK}/${run}/data
        WORKING_DIRECTORY ${WORK}/${run}
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the ${run} run ended with status ${status}")
    endif()
    if(NOT output MATCHES "timedemo: ([0-9]+ frames, [0-9]+ activity steps)")
        message(FATAL_ERROR "the ${run} run printed no timedemo figures: ${output}")
    endif()
    set(counts_${run} "${CMAKE_MATCH_1}")
endforeach()

if(NOT counts_blended STREQUAL counts_unblended)
    message(FATAL_ERROR "blended the run took ${counts_blended}, unblended ${counts_unblended}")
endif()
file(GLOB saved RELATIVE ${WORK}/unblended/data ${WORK}/unblended/data/*)
if(NOT saved)
    message(FATAL_ERROR "the run saved nothing in ${WORK}/unblended/data")
endif()
foreach(file IN ITEMS end.json LISTS saved)
    set(first ${WORK}/unblended/${file})
    set(second ${WORK}/blended/${file})
    if(NOT file STREQUAL end.json)
        set(first ${WORK}/unblended/data/${file})
        set(second ${WORK}/blended/data/${file})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${first} ${second} RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${second} differs from ${first}")
    endif()
endforeach()
