# Runs ZANDREL headless with SCRIPT in a fresh WORK folder (also its data
# folder); fails unless the run ends with exit status 0. A script may ask for
# its screen size with a line "# size: WxH" (the long whole-level scripts run
# on a small screen to keep the test command quick). A script that comes with
# a settings file of its own name (intro.txt, intro.json) runs with it; every
# other script runs with the ads blocked, so that no full-screen ad
# interrupts it.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
set(size_option)
file(STRINGS ${SCRIPT} size_line REGEX "^# size: [0-9]+x[0-9]+$" LIMIT_COUNT 1)
if(size_line)
    string(REGEX REPLACE "^# size: " "" size "${size_line}")
    set(size_option --size ${size})
endif()
string(REGEX REPLACE "\\.txt$" ".json" SETTINGS ${SCRIPT})
if(EXISTS ${SETTINGS})
    set(settings_arguments --settings ${SETTINGS})
else()
    set(settings_arguments --set ads.blockAds=true)
endif()
execute_process(
    COMMAND ${ZANDREL} --headless --seed 1 ${size_option} --assets ${ASSETS} --data-dir ${WORK}/data
            ${settings_arguments}
            --script ${SCRIPT}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "zandrel --script ${SCRIPT} ended with status ${status}")
endif()
