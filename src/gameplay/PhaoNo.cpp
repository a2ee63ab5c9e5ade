/*
 * Steps a five-frame picture by counting calls, not time. A run starts when other code sets
 * baonophao to 1, with NapThongTinNo giving the place and size. ChayNoPhao then picks the frame
 * that HienThi draws, until the passes run out and the picture hides itself.
 */
#include "gameplay/PhaoNo.h"

#include "platform/Platform.h"
#include "platform/Rounding.h"

PhaoNo::PhaoNo(Zandrel& trochoichinh, const TextureList& anh, int ah, int /*tdx*/, int /*tdy*/, int rong,
               int dai, float tilerong, float tiledai)
    : trochoi(&trochoichinh) {
    for (std::size_t i = 0; i < anhphaono.size() && i < anh.size(); ++i) {
        anhphaono[i] = anh[i];
    }
    anhhienthi = anhphaono[0];
    anhien = ah;
    chieurong = rong;
    chieudai = dai;
    tiledanrong = tilerong;
    tiledandai = tiledai;
}

void PhaoNo::NapThongTinNo(int rong, int dai, int tdtamnox, int tdtamnoy) {
    chieurong = rong;
    chieudai = dai;
    toadox = tdtamnox - TruncDiv(rong, 2);
    toadoy = tdtamnoy - TruncDiv(dai, 2);
}

void PhaoNo::ChayNoPhao(int tocdo, int solan) {
    if (baonophao != 1) {
        return;
    }
    anhien = kAnHienShown;
    // Hiding takes one call more than the passes: with tocdo 2 and solan 1, frames change on calls
    // 2, 4, 6, 8 and 10, and call 11 resets.
    if (chaysolan < solan) {
        ++chayphaono;
        for (int frame = 0; frame < kFrameCount; ++frame) {
            if (chayphaono == (frame + 1) * tocdo) {
                anhhienthi = anhphaono[static_cast<std::size_t>(frame)];
                // Restarting the count keeps this last frame up for tocdo calls before the next
                // pass shows frame 0.
                if (frame == kFrameCount - 1) {
                    chayphaono = 0;
                    ++chaysolan;
                }
                break;
            }
        }
    } else {
        LamMoiPhaoNo();
    }
}

void PhaoNo::LamMoiPhaoNo() {
    chayphaono = 0;
    chaysolan = 0;
    anhien = kAnHienHidden;
    baonophao = 0;
}

void PhaoNo::HienThi() const {
    if (anhien != kAnHienShown) {
        return;
    }
    DrawTexture(dungham.BoHinhAnh(toadox, toadoy, chieurong, chieudai, tiledanrong, tiledandai), anhhienthi);
}
