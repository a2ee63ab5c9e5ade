# Runs ZANDREL headless twice with the same data folder: FIRST, then a check
# that the store file holds both records, then SECOND. Fails unless both runs
# end with exit status 0 and the records are there between them.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
foreach(session IN ITEMS FIRST SECOND)
    execute_process(
        COMMAND ${ZANDREL} --headless --seed 1 --assets ${ASSETS} --data-dir ${WORK}/data --set ads.blockAds=true
                --script ${${session}}
        WORKING_DIRECTORY ${WORK}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "zandrel --script ${${session}} ended with status ${status}")
    endif()
    if(session STREQUAL "FIRST")
        if(NOT EXISTS ${WORK}/data/store.json)
            message(FATAL_ERROR "the first run left no store.json in the data folder")
        endif()
        file(READ ${WORK}/data/store.json store)
        foreach(key IN ITEMS luutrochoi.bmt luucaidat.bmt)
            string(JSON record ERROR_VARIABLE problem GET "${store}" ${key})
            if(problem OR record STREQUAL "")
                message(FATAL_ERROR "store.json holds no record ${key}: ${problem}")
            endif()
            message(STATUS "${key} = ${record}")
        endforeach()
    endif()
endforeach()
