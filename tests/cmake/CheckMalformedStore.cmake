# Runs ZANDREL headless in a fresh data folder whose store.json is the
# hand-written STORE. The run must pass SCRIPT (the state of a first launch)
# and name the bad record or file in exactly one line of its output:
# "savedgame_*" stores the saved game, "settings_*" stores the settings
# record, the others the store file itself.
get_filename_component(name ${STORE} NAME_WE)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(COPY_FILE ${STORE} ${WORK}/data/store.json)
execute_process(
    COMMAND ${ZANDREL} --headless --seed 1 --assets ${ASSETS} --data-dir ${WORK}/data --script ${SCRIPT}
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: the run ended with status ${status}\n${output}${errors}")
endif()
if(name MATCHES "^savedgame_")
    set(line "The saved game \"luutrochoi.bmt\" is malformed")
elseif(name MATCHES "^settings_")
    set(line "The settings record \"luucaidat.bmt\" is malformed")
else()
    set(line "The store file \"[^\"]*\" cannot be read")
endif()
string(REGEX MATCHALL "${line}" named "${output}${errors}")
list(LENGTH named count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "${name}: ${count} lines name the bad store, one expected\n${output}${errors}")
endif()
string(REGEX MATCHALL "error:" reported "${errors}")
list(LENGTH reported errorLines)
if(errorLines GREATER 1)
    message(FATAL_ERROR "${name}: ${errorLines} error lines, at most one expected\n${errors}")
endif()
