# Runs ZANDREL headless past the consent screen and ten frames of the game
# screen with a screenshot and a dump, then
# checks that the PNG has the screen size and that the dump names the page.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/run.txt "until tranggioithieu 200\nframes 10\nscreenshot out.png\ndump state.json\n")
execute_process(
    COMMAND ${ZANDREL} --headless --seed 1 --size 800x600 --assets ${ASSETS} --data-dir ${WORK}/data
            --script run.txt
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the headless run ended with status ${status}")
endif()

# PNG: the width and height are the big-endian words at bytes 16 and 20.
file(READ ${WORK}/out.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "out.png is not a PNG file")
endif()
file(READ ${WORK}/out.png size OFFSET 16 LIMIT 8 HEX)
if(NOT size STREQUAL "0000032000000258")
    message(FATAL_ERROR "out.png is not 800 x 600 (IHDR size ${size})")
endif()

file(READ ${WORK}/state.json state)
string(JSON page ERROR_VARIABLE problem GET "${state}" tranghientai)
if(problem OR NOT page STREQUAL "tranggioithieu")
    message(FATAL_ERROR "state.json holds no tranghientai \"tranggioithieu\": ${problem} ${page}")
endif()
string(JSON events ERROR_VARIABLE problem TYPE "${state}" events)
if(problem OR NOT events STREQUAL "OBJECT")
    message(FATAL_ERROR "state.json holds no events: ${problem}")
endif()
