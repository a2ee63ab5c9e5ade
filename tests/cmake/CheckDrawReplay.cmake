# The benchmark's floor is honest only if the replays draw what the game drew.
# Captures two frames of the play page at 1280 x 720 (density 2, the 4:3
# field in the middle) and checks that the capture holds what such a frame
# draws: the clear (the sky's picture leaves the top uncovered), the sky's
# scenery beside the field (quads of its wide parts), the sky scaled into the
# field unblended, the field's clip, the hook turned (a quad), the score's
# composed text saved beside the capture. Then both replays of the bare program
# must give the game's own pixels, and a capture with one draw left out must
# not: the comparison does see a missing draw.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/play.txt
     "until trangdau 400\ntap 207 211\nuntil trangmuaban 400\ntap 595 435\nuntil trangsanchoi 400\n"
     "steps 64\ncapture 1\nframes 2\ncapture 0\nframes 1\n")
execute_process(
    COMMAND ${ZANDREL} --headless --script play.txt --size 1280x720 --seed 1 --set ads.blockAds=true
            --assets ${ASSETS} --data-dir ${WORK}/data --capture-draws draws.txt
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the capturing run ended with status ${status}: ${errors}")
endif()

file(READ ${WORK}/draws.txt capture)
string(REGEX MATCHALL "\nframe [0-9]+ 1280 720 draws.txt-frame[0-9].png\n" frames "${capture}")
list(LENGTH frames frameCount)
if(NOT frameCount EQUAL 2)
    message(FATAL_ERROR "the capture holds ${frameCount} frames of 1280 x 720, not 2:\n${capture}")
endif()
# Frame 0 in order: the frame line, the clear, the clip taken off, the two
# wide parts beside the field, the sky's picture scaled into the field
# without blending, then the field's clip.
if(NOT capture MATCHES "\nframe 0 [^\n]*\nclear 0 0 0 255\nclip none\npicture 1 asset Wide/HinhAnh/MDDongBang 2 [0-9]+ [0-9]+\nquad 1 none linear [^\n]*\nquad 1 none linear [^\n]*\npicture 2 asset HinhAnh/MDDongBang 2 1280 800\ncopy 2 none linear 255 255 255 255 0 0 1280 800 160 -330 960 600\n")
    message(FATAL_ERROR "frame 0 does not begin with the clear and the sky drawn unblended:\n${capture}")
endif()
# The first group of `regex` in the capture, empty without a match.
function(first_group out regex)
    set(found)
    if(capture MATCHES "${regex}")
        set(found ${CMAKE_MATCH_1})
    endif()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()
first_group(hook "\npicture ([0-9]+) asset HinhAnh/DauMoc/1 2 [0-9]+ [0-9]+\n")
if(NOT hook OR NOT capture MATCHES "\nquad ${hook} blend linear ")
    message(FATAL_ERROR "the hook is not drawn as a turned quad:\n${capture}")
endif()
first_group(composed "\npicture [0-9]+ pixels (draws.txt-picture[0-9]+.png) [0-9]+ [0-9]+\n")
if(NOT composed OR NOT EXISTS ${WORK}/${composed})
    message(FATAL_ERROR "no composed picture saved beside the capture:\n${capture}")
endif()
if(NOT capture MATCHES "\nclip 160 0 960 720\n")
    message(FATAL_ERROR "the field's clip is not in the capture:\n${capture}")
endif()

function(replay file mode wanted)
    execute_process(
        COMMAND ${BARE} --replay ${file} --headless --verify ${mode}
        WORKING_DIRECTORY ${WORK}
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors)
    if(NOT status EQUAL 0 OR NOT output MATCHES "${wanted}")
        message(FATAL_ERROR "bare_sdl --replay ${file} ${mode} (status ${status}) printed no \"${wanted}\":\n"
                            "${output}${errors}")
    endif()
endfunction()
replay(draws.txt "" "differing: 0 pixels in 0 of 2 frames")
replay(draws.txt --cheap "differing: 0 pixels in 0 of 2 frames")

# At 640 x 480 the pictures are drawn 1:1, where the backend draws a
# picture's opaque rows through an unblended texture: the capture must still
# give each picture's own blending, or the replays leave the sky's
# see-through rows unblended.
execute_process(
    COMMAND ${ZANDREL} --headless --script play.txt --size 640x480 --seed 1 --set ads.blockAds=true
            --assets ${ASSETS} --data-dir ${WORK}/data --capture-draws draws-640.txt
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the capturing run at 640 x 480 ended with status ${status}: ${errors}")
endif()
replay(draws-640.txt "" "differing: 0 pixels in 0 of 2 frames")
replay(draws-640.txt --cheap "differing: 0 pixels in 0 of 2 frames")

# The same capture without the hook.
string(REGEX REPLACE "\nquad [^\n]*" "" hookless "${capture}")
file(WRITE ${WORK}/hookless.txt "${hookless}")
replay(hookless.txt --cheap "differing: [1-9][0-9]* pixels in 2 of 2 frames")

# A capture line in a run that writes no capture fails, naming the option.
file(WRITE ${WORK}/nowhere.txt "frames 1\ncapture 1\nframes 1\n")
execute_process(
    COMMAND ${ZANDREL} --headless --script nowhere.txt --assets ${ASSETS} --data-dir ${WORK}/data
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    ERROR_VARIABLE errors)
if(status EQUAL 0 OR NOT errors MATCHES "nowhere.txt:2: capture 1: the run writes no draw capture \\(give --capture-draws FILE\\)")
    message(FATAL_ERROR "capture without --capture-draws ended with status ${status}: ${errors}")
endif()
