# Runs ZANDREL headless on a copy of ASSETS with some pictures and sounds
# removed (a background, a dialog button, the select sound, a miner frame, the
# first glyph of a font, an object picture): the game loads them as null,
# reaches the title page with every button built, and keeps drawing.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(COPY ${ASSETS}/ DESTINATION ${WORK}/assets)
foreach(removed IN ITEMS HinhAnh/AnhNenDau.png HinhAnh/BangThongBao/NBTOK.png AmThanh/AmChon.wav
                        HinhAnh/NhanVatChinh/1.png HinhAnh/BKTTahomaS24Black/1.png HinhAnh/CucVang1.png)
    if(NOT EXISTS ${WORK}/assets/${removed})
        message(FATAL_ERROR "the assets hold no ${removed} to remove")
    endif()
    file(REMOVE ${WORK}/assets/${removed})
endforeach()
file(WRITE ${WORK}/run.txt "tap 320 240\nuntil trangdau 400\n"
                           "expect hanendau.tenhinhanh anhnendau\nexpect hachoi.tenhinhanh nutchoi\n"
                           "expect nvonglao.diemso 500\nframes 30\nscreenshot title.png\nquit\n")
execute_process(
    COMMAND ${ZANDREL} --headless --seed 1 --assets ${WORK}/assets --data-dir ${WORK}/data --script run.txt
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the run without some resources ended with status ${status}")
endif()
if(NOT EXISTS ${WORK}/title.png)
    message(FATAL_ERROR "the run without some resources wrote no screenshot")
endif()
