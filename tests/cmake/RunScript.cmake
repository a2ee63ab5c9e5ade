# Runs ZANDREL headless with SCRIPT in a fresh WORK folder (also its data
# folder); fails unless the run ends with exit status 0.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(
    COMMAND ${ZANDREL} --headless --seed 1 --assets ${ASSETS} --data-dir ${WORK}/data --script ${SCRIPT}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "zandrel --script ${SCRIPT} ended with status ${status}")
endif()
