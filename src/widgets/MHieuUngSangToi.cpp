/*
 * Fades between pages through one darkness level, chay, which all the steps share. HieuUngRa acts
 * when the two page slots differ: it darkens, then clears husangdan, which hands over to
 * HieuUngVao for the brightening. CapNhatDiemMau must follow each change of chay, because HienThi
 * draws whatever alpha was uploaded last.
 */
#include "widgets/MHieuUngSangToi.h"

#include "platform/Platform.h"

namespace {

// The darkest level; levels 15 and 16 are both fully opaque.
constexpr int kDarkestLevel = 16;
// Alpha steps of one level, out of 255.
constexpr int kAlphaPerLevel = 17;

}  // namespace

MHieuUngSangToi::MHieuUngSangToi(const Rect& kichthuocmanhinh, Point tilemanhinh)
    : ktmanhinh(kichthuocmanhinh),
      tile(tilemanhinh),
      gstoado{(ktmanhinh.width - ktmanhinh.x * tile.x) / 2, (ktmanhinh.height - ktmanhinh.y * tile.y) / 2},
      diemmau(NewTexture(1, 1)),
      tdhtdiemmau(gstoado),
      tlhtdiemmau{ktmanhinh.x * tile.x, ktmanhinh.y * tile.y} {}

bool MHieuUngSangToi::HieuUngVao() {
    if (!husangdan) {
        if (chay > 0) {
            --chay;
            CapNhatDiemMau(chay);
        } else {
            husangdan = true;
        }
    }
    return husangdan && hutoidan;
}

void MHieuUngSangToi::HieuUngRa(std::string& tranghienthoi, std::string& tranglichsu) {
    if (!husangdan || tranghienthoi == tranglichsu) {
        return;
    }
    // The first darkening step makes the old name current again, so the old page stays in place
    // while it darkens. Clearing hutoidan stops later steps from swapping back and makes
    // HieuUngVao answer false.
    if (hutoidan) {
        tranghienthoi.swap(tranglichsu);
        hutoidan = false;
    }
    if (chay < kDarkestLevel) {
        ++chay;
        CapNhatDiemMau(chay);
        return;
    }
    // Reached on the 17th call from level 0. Both slots end with the new name, so the difference
    // test above stays quiet until the next request.
    husangdan = false;
    hutoidan = true;
    tranghienthoi = tranglichsu;
}

void MHieuUngSangToi::HienThi() const {
    if (chay == 0) {
        return;
    }
    DrawTexture({tdhtdiemmau.x, tdhtdiemmau.y, tlhtdiemmau.x * static_cast<float>(diemmau->designWidth()),
                 tlhtdiemmau.y * static_cast<float>(diemmau->designHeight())},
                diemmau);
}

bool MHieuUngSangToi::ChayToiDan() {
    if (chay >= kDarkestLevel) {
        return true;
    }
    ++chay;
    CapNhatDiemMau(chay);
    return false;
}

bool MHieuUngSangToi::ChaySangDan() {
    if (chay <= 0) {
        return true;
    }
    --chay;
    CapNhatDiemMau(chay);
    return false;
}

void MHieuUngSangToi::CapNhatDiemMau(int giatri) {
    diemmau->SetPixel(0, 0, {0, 0, 0, static_cast<float>(giatri * kAlphaPerLevel) / 255.0f});
    diemmau->ApplyPixels();
}
