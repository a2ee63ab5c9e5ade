# A window opened on a virtual display with a sound device that cannot be
# opened: the game says so in its one line, and the sound library adds none
# of its own on the error output. Skipped without xvfb-run.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
    message("xvfb-run is missing; the launch without a sound device is skipped")
    return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/script.txt "frames 5\nquit\n")
# xvfb-run -a picks its display number racily: a virtual display started at
# the same moment by another program can take it, and then the server fails
# to start or the game finds no display. That is the machine, not the game:
# a failed run is tried again, three times at most.
foreach(attempt RANGE 1 3)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=alsa AUDIODEV=zandrel-no-such-device
                ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
                ${ZANDREL} --assets ${ASSETS} --data-dir ${WORK}/data --set ads.blockAds=true --script script.txt
        WORKING_DIRECTORY ${WORK}
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors)
    if(status EQUAL 0)
        break()
    endif()
endforeach()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the windowed run ended with status ${status}:\n${output}${errors}")
endif()
# (A list splits at ";", so only the line's start is counted.)
string(REGEX MATCHALL "No audio device \\(" ours "${output}")
list(LENGTH ours count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "the game's line about the sound device came ${count} times:\n${output}")
endif()
if(errors MATCHES "ALSA lib")
    message(FATAL_ERROR "the sound library spoke on the error output:\n${errors}")
endif()
