# On an X display without a window manager, fullscreen covers the display
# and the window comes back at its own size and place: the window itself,
# not only SDL's idea of it (skipped without xvfb-run, xdotool or xwininfo).
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(XWININFO xwininfo)
if(NOT XVFB_RUN OR NOT XDOTOOL OR NOT XWININFO)
    message("xvfb-run, xdotool or xwininfo is missing; the fullscreen without a window manager is skipped")
    return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x900x24" sh ${RUNNER} ${ZANDREL} ${ASSETS} ${SCRIPT}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the fullscreen run ended with status ${status}:\n${output}${errors}")
endif()
# A 640 x 480 window is centred on the 1600 x 900 display.
foreach(expected "fullscreen 1600x900\\+0\\+0" "window 640x480\\+480\\+210" "fullscreen again 1600x900\\+0\\+0")
    if(NOT output MATCHES "(^|\n)${expected}\n")
        message(FATAL_ERROR "no \"${expected}\" among the window's geometries:\n${output}")
    endif()
endforeach()
