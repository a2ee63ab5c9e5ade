# Runs ZANDREL headless with the same script (the intro, the title page, the
# high-score notice board, the back key's exit dialog) on a 1920 x 1440 screen with its pictures at
# densities 1, 2 and 3, and fails unless the three state dumps are
# identical: every position and size the game keeps is in design units, so
# the density of the pictures must change none of them.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/run.txt
     "steps 45\ndump intro.json\nuntil trangdau\nsteps 20\ndump title.json\n"
     "tap 526 146\nuntil trangdiemcao 200\nsteps 30\ndump notice.json\nuntil trangdau 300\n"
     "back\nsteps 40\ndump dialog.json\nquit\n")
foreach(density 1 2 3)
    file(MAKE_DIRECTORY ${WORK}/${density}/data)
    execute_process(
        COMMAND ${ZANDREL} --headless --seed 1 --size 1920x1440 --density ${density} --assets ${ASSETS}
                --data-dir ${WORK}/${density}/data --script ${WORK}/run.txt
        WORKING_DIRECTORY ${WORK}/${density}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the run at density ${density} ended with status ${status}")
    endif()
endforeach()
foreach(dump intro.json title.json notice.json dialog.json)
    file(READ ${WORK}/1/${dump} reference)
    foreach(density 2 3)
        file(READ ${WORK}/${density}/${dump} other)
        if(NOT other STREQUAL reference)
            message(FATAL_ERROR "${dump} at density ${density} differs from density 1 "
                                "(${WORK}/${density}/${dump} against ${WORK}/1/${dump})")
        endif()
    endforeach()
endforeach()
