# Without a display (and without the Wayland runtime folder), the game's own
# message is the first thing said: no library's complaint comes before it.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=XDG_RUNTIME_DIR
            --unset=SDL_VIDEODRIVER ${ZANDREL} --assets ${ASSETS}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
if(NOT status EQUAL 2)
    message(FATAL_ERROR "without a display the game ended with status ${status}, not 2")
endif()
if(NOT errors MATCHES "^zandrel: no display to open a window on \\([^\n]*\\); run with --headless to play without one\\.\n$")
    message(FATAL_ERROR "without a display the game said:\n${errors}")
endif()
