# Records the run of SCRIPT headless, replays the recording and checks that it
# ends in the same state dump; then cuts the recording in the middle of a line
# and checks that it replays up to its last whole line, names where it
# stopped, and ends where the recording up to that line ends.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_zandrel)
    cmake_parse_arguments(RUN "" "ERRORS" "ARGS" ${ARGN})
    execute_process(
        COMMAND ${ZANDREL} --headless --assets ${ASSETS} ${RUN_ARGS}
        WORKING_DIRECTORY ${WORK}
        RESULT_VARIABLE status
        ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "zandrel ${RUN_ARGS} ended with status ${status}: ${errors}")
    endif()
    if(RUN_ERRORS)
        set(${RUN_ERRORS} "${errors}" PARENT_SCOPE)
    endif()
endfunction()

function(expect_same_files first second)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${first} ${WORK}/${second}
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${first} and ${second} differ")
    endif()
endfunction()

# The played run, recorded without a seed: the recording names the one used.
file(MAKE_DIRECTORY ${WORK}/data)
run_zandrel(ARGS --data-dir ${WORK}/data --set ads.blockAds=true --record recorded.txt --script ${SCRIPT})
file(READ ${WORK}/recorded.txt recording)
if(NOT recording MATCHES "\nseed [0-9]+\n" OR NOT recording MATCHES "\ntap [0-9.]+ [0-9.]+\n"
   OR NOT recording MATCHES "\nframe 0.4\n" OR NOT recording MATCHES "\nkey down\n")
    message(FATAL_ERROR "the recording lacks its seed, a tap, the long frame or the key:\n${recording}")
endif()

# The replay, with a dump at its end, ends in the same state.
file(WRITE ${WORK}/replay.txt "${recording}dump replayed.json\n")
run_zandrel(ARGS --script replay.txt)
expect_same_files(played.json replayed.json)

# Cut in the middle of a line halfway through the frames.
string(LENGTH "${recording}" length)
string(FIND "${recording}" "\nframe " firstFrame)
math(EXPR half "${firstFrame} + (${length} - ${firstFrame}) / 2")
string(SUBSTRING "${recording}" 0 ${half} head)
string(FIND "${head}" "\n" lastLineEnd REVERSE)
math(EXPR wholeLength "${lastLineEnd} + 1")
string(SUBSTRING "${recording}" 0 ${wholeLength} whole)
math(EXPR cutLength "${wholeLength} + 8")
string(SUBSTRING "${recording}" 0 ${cutLength} cut)
if(cut MATCHES "\n$")
    message(FATAL_ERROR "the cut lands on a line end")
endif()
file(WRITE ${WORK}/cut.txt "${cut}")
string(REGEX MATCHALL "\n" lineEnds "${whole}")
list(LENGTH lineEnds wholeLines)
math(EXPR cutLine "${wholeLines} + 1")
run_zandrel(ERRORS errors ARGS --script cut.txt --record cut-replayed.txt)
if(NOT errors MATCHES "cut.txt:${cutLine}: the recording is cut off in this line; it plays up to line ${wholeLines}\n")
    message(FATAL_ERROR "the cut replay does not say where it stopped (line ${cutLine}): ${errors}")
endif()
# What the cut replay played, recorded again and dumped at its end, is what
# the recording's whole lines play.
file(READ ${WORK}/cut-replayed.txt replayedAgain)
file(WRITE ${WORK}/cut-replayed-dump.txt "${replayedAgain}dump cut.json\n")
run_zandrel(ARGS --script cut-replayed-dump.txt)
file(WRITE ${WORK}/whole-lines.txt "${whole}dump whole-lines.json\n")
run_zandrel(ARGS --script whole-lines.txt)
expect_same_files(cut.json whole-lines.json)
