# Runs a short timedemo and checks the figures on its last line.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/demo.txt "frames 120\nquit\n")
execute_process(
    COMMAND ${ZANDREL} --timedemo demo.txt --seed 1 --assets ${ASSETS} --data-dir ${WORK}/data
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the timedemo ended with status ${status}")
endif()
string(STRIP "${output}" output)
string(REGEX REPLACE ".*\n" "" last "${output}")
# 120 frames of 1/60 s at 32 steps per second are 64 activity steps.
if(NOT last MATCHES "^timedemo: 120 frames, 64 activity steps, [0-9.]+ seconds, [0-9.]+ fps$")
    message(FATAL_ERROR "unexpected last line: ${last}")
endif()
