# Records a run played in a real window on a virtual display, with clicks and
# keys sent through the display, then replays the recording headless, and in
# a window with stray input arriving, and checks that both end in the same
# state. The lines the platform logs about
# its devices (no audio device on the virtual display) are not game state.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
if(NOT XVFB_RUN OR NOT XDOTOOL)
    message("xvfb-run or xdotool is missing; the windowed recording is skipped")
    return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" sh ${RUNNER} ${ZANDREL} ${ASSETS} ${SCRIPT}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/window.json)
    message(FATAL_ERROR "the windowed run ended with status ${status}: ${output}")
endif()
file(READ ${WORK}/window.txt recording)
if(NOT recording MATCHES "\ntap [0-9.]+ [0-9.]+\n" OR NOT recording MATCHES "\nkey down\n"
   OR NOT recording MATCHES "\nback\n")
    message(FATAL_ERROR "the window's clicks and keys are not in the recording:\n${recording}")
endif()
file(WRITE ${WORK}/replay.txt "${recording}dump replayed.json\n")
execute_process(
    COMMAND ${ZANDREL} --headless --assets ${ASSETS} --script replay.txt
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the replay ended with status ${status}")
endif()
file(WRITE ${WORK}/window-replay.txt "${recording}dump window-replayed.json\nquit\n")
execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" sh ${REPLAYER} ${ZANDREL} ${ASSETS} window-replay.txt
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the replay in a window ended with status ${status}: ${output}")
endif()
file(READ ${WORK}/window.json played)
file(READ ${WORK}/replayed.json replayed)
string(JSON played REMOVE "${played}" events logs)
string(JSON replayed REMOVE "${replayed}" events logs)
file(READ ${WORK}/window-replayed.json windowReplayed)
string(JSON windowReplayed REMOVE "${windowReplayed}" events logs)
string(JSON page GET "${played}" tranghientai)
if(NOT played STREQUAL replayed OR NOT played STREQUAL windowReplayed)
    file(WRITE ${WORK}/played-state.json "${played}")
    file(WRITE ${WORK}/replayed-state.json "${replayed}")
    file(WRITE ${WORK}/window-replayed-state.json "${windowReplayed}")
    message(FATAL_ERROR "a replay ends in another state than the windowed run (see ${WORK})")
endif()
message("the windowed run and its replays end in the same state, on ${page}")
