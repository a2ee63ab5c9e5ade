# The include check's own test: a small source and tools tree with includes
# of every kind, some going the wrong way on purpose. The check must fail,
# name each wrong one and none of the others; without the wrong ones it must
# pass.
#
#   cmake -DCHECK=<CheckIncludes.cmake> -DWORK=<scratch folder> -P CheckIncludesSelfTest.cmake
cmake_minimum_required(VERSION 3.25)

# file (under src/, or under tools/ where it says so) | include line | whether
# the check must reject it
set(CASES
    "platform/Texture.h|#include \"platform/Geometry.h\"|ok"
    "platform/sdl/SdlBackend.cpp|#include <SDL.h>|ok"
    "platform/fake/FakeBackend.cpp|#include \"platform/Platform.h\"|ok"
    "widgets/HinhAnh.h|#include \"platform/Texture.h\"|ok"
    "gameplay/NhanVat.h|#include \"shell/CacHam.h\"|ok"
    "gameplay/KindTable.h|#include \"catalogue/ResourceCatalogue.h\"|ok"
    "shell/Zandrel.h|#include \"gameplay/NhanVat.h\"|ok"
    "app/desktop/Application.cpp|#include \"platform/sdl/SdlBackend.h\"|ok"
    "app/desktop/main.cpp|#include \"app/GameLoop.h\"|ok"
    "app/web/WebMain.cpp|#include \"platform/web/WebBackend.h\"|ok"
    "app/GameLoop.cpp|#include \"platform/LoopBackend.h\"|ok"
    "catalogue/FontTables.h|#include \"platform/Utf8.h\"|ok"
    "widgets/TPBoChu.h|#include \"catalogue/FontTables.h\"|ok"
    "shell/ZandrelText.cpp|#include \"catalogue/ResourceCatalogue.h\"|ok"
    "tools/assetgen/Picture.h|#include <cstdint>|ok"
    "tools/assetgen/PngWriter.h|#include \"Picture.h\"|ok"
    "tools/assetgen/Derivations.h|#include \"catalogue/ResourceCatalogue.h\"|ok"
    "tools/assetgen/Baker.cpp|#include \"platform/Density.h\"|ok"
    "app/GameStart.h|#include \"platform/simulated/SimulatedAdService.h\"|ok"
    "platform/simulated/SimulatedAdService.cpp|#include \"platform/Platform.h\"|ok"
    "widgets/TPBoChu.cpp|#include \"shell/Zandrel.h\"|wrong"
    "gameplay/VatThe.cpp|#include \"shell/Zandrel.h\"|wrong"
    "platform/fake/FakeBackend.h|#include \"platform/sdl/PngFile.h\"|wrong"
    "platform/sdl/FileStore.h|#include \"platform/fake/FakeBackend.h\"|wrong"
    "platform/Platform.h|#include \"widgets/HinhAnh.h\"|wrong"
    "app/desktop/Application.h|#include <SDL.h>|wrong"
    "app/ScriptRunner.cpp|#include \"platform/sdl/PngFile.h\"|wrong"
    "app/web/WebMain.h|#include \"platform/sdl/SdlBackend.h\"|wrong"
    "app/desktop/Application.h|#include \"app/web/WebMain.h\"|wrong"
    "platform/web/WebBackend.cpp|#include \"platform/sdl/PngFile.h\"|wrong"
    "shell/CacHam.cpp|  #  include <SDL_mixer.h>|wrong"
    "ads/AdController.h|#include \"app/desktop/Application.h\"|wrong"
    "ads/GDPRScript.cpp|#include \"platform/simulated/SimulatedConsentService.h\"|wrong"
    "platform/Services.cpp|#include \"platform/simulated/SimulatedAdService.h\"|wrong"
    "catalogue/ResourceCatalogue.h|#include \"widgets/TPBoChu.h\"|wrong"
    "tools/assetgen/GlyphTables.cpp|#include \"widgets/TPBoChu.h\"|wrong"
    "tools/assetgen/TextPictures.h|#include \"shell/Zandrel.h\"|wrong"
    "tools/assetgen/SoundSynth.h|#include \"platform/sdl/SdlBackend.h\"|wrong"
    "shell/Zandrel.cpp|#include \"../../tools/assetgen/Picture.h\"|wrong"
    "widgets/MChayAnh.h|#include \"../shell/Zandrel.h\"|wrong")

function(write_tree root with_wrong)
    file(REMOVE_RECURSE "${root}")
    foreach(row IN LISTS CASES)
        string(REPLACE "|" ";" fields "${row}")
        list(GET fields 0 path)
        list(GET fields 1 line)
        list(GET fields 2 verdict)
        if(NOT path MATCHES "^tools/")
            set(path "src/${path}")
        endif()
        if(verdict STREQUAL "ok" OR with_wrong)
            file(APPEND "${root}/${path}" "// ${verdict}\n${line}\n")
        endif()
    endforeach()
endfunction()

function(run_check root out_result out_output)
    execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root}/src -DTOOLS=${root}/tools -P ${CHECK}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${out_result} "${result}" PARENT_SCOPE)
    set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")

# With the wrong-way includes: fails, and names exactly those.
write_tree("${WORK}/mixed" TRUE)
run_check("${WORK}/mixed" result output)
if(result EQUAL 0)
    string(APPEND failures "the check passed a tree with wrong-way includes\n")
endif()
foreach(row IN LISTS CASES)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 path)
    list(GET fields 2 verdict)
    string(FIND "${output}" "${path}: includes" at)
    if(verdict STREQUAL "wrong" AND at EQUAL -1)
        string(APPEND failures "not reported: ${path}\n")
    elseif(verdict STREQUAL "ok" AND NOT at EQUAL -1)
        string(APPEND failures "reported though allowed: ${path}\n")
    endif()
endforeach()

# Without them: passes.
write_tree("${WORK}/clean" FALSE)
run_check("${WORK}/clean" result clean_output)
if(NOT result EQUAL 0)
    string(APPEND failures "the check failed a tree of allowed includes:\n${clean_output}\n")
endif()

if(failures)
    message(FATAL_ERROR "include check self-test:\n${failures}\ncheck output on the mixed tree:\n${output}")
endif()
message("include check self-test: the wrong-way includes are reported, the allowed ones pass\n${output}")
