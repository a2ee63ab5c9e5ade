/*
 * Plays a row of frames over a background and tells its driver when to leave. The constructor
 * fixes the positions and stretches, so HienThi just draws with them. HoatDong gathers steps into
 * ticks, and the ticks move anhhienthi along manganh. CatchInput reaches HoatDong through
 * baoboqua, so a tap ends the intro at the next activity step.
 */
#include "widgets/MGioiThieuHang.h"

#include <algorithm>
#include <utility>

#include "platform/Platform.h"

namespace {

// Stretch factor that makes `pixels` cover `designPixels`; 0 for a missing image.
float CoverFactor(float designPixels, int pixels) {
    return pixels > 0 ? designPixels / static_cast<float>(pixels) : 0.0f;
}

}  // namespace

MGioiThieuHang::MGioiThieuHang(std::vector<std::shared_ptr<Texture>> danhsachanh,
                               std::shared_ptr<Texture> anhnengioithieu, std::shared_ptr<SoundClip> amthanh,
                               const Rect& kichthuocmanhinh, Point tilemanhinh)
    : manganh(std::move(danhsachanh)),
      anhnen(std::move(anhnengioithieu)),
      tongsoanh(static_cast<int>(manganh.size())),
      ktmanhinh(kichthuocmanhinh),
      tile(tilemanhinh),
      gstoado{(ktmanhinh.width - ktmanhinh.x * tile.x) / 2, (ktmanhinh.height - ktmanhinh.y * tile.y) / 2},
      amchay(std::move(amthanh)) {
    tdhtnen = gstoado;
    const int backgroundWidth = anhnen != nullptr ? anhnen->designWidth() : 0;
    const int backgroundHeight = anhnen != nullptr ? anhnen->designHeight() : 0;
    tlhtnen = {CoverFactor(tile.x * kDesignWidth, backgroundWidth),
               CoverFactor(tile.y * kDesignHeight, backgroundHeight)};
    anhhienthi = manganh.empty() ? nullptr : manganh[0];
    const float frameWidth = anhhienthi != nullptr ? static_cast<float>(anhhienthi->designWidth()) : 0.0f;
    const float frameHeight = anhhienthi != nullptr ? static_cast<float>(anhhienthi->designHeight()) : 0.0f;
    tdhtanh = {gstoado.x + tile.x * ((kDesignWidth - frameWidth) / 2),
               gstoado.y + tile.y * ((kDesignHeight - frameHeight) / 2)};
    tlhtanh = tile;
}

void MGioiThieuHang::CatchInput() {
    if (PointerPressed()) {
        baoboqua = 1;
    }
}

bool MGioiThieuHang::HoatDong(int tocdo, int thoigian, float kichthuocamthanh) {
    ++bienchay;
    if (bienchay == tocdo) {
        // The wait is tested before this tick is counted, so with a wait of 20 frame 1 appears on
        // the 21st tick.
        if (thoigianchay >= thoigianbatdau) {
            if (hoatcanh == 0) {
                PlaySound(amchay, kichthuocamthanh);
            }
            if (hoatcanh + 1 < tongsoanh) {
                ++hoatcanh;
                anhhienthi = manganh[hoatcanh];
            }
        }
        ++thoigianchay;
        bienchay = 0;
    }
    // With 10 frames, a wait of 20 and `thoigian` 25, the end comes at 20 + max(25, 30) = 50
    // ticks; frame 9 is reached on tick 29 and held until then.
    if (thoigianchay == thoigianbatdau + std::max(thoigian, tongsoanh + thoigianbatdau) || baoboqua == 1) {
        // anhhienthi is left alone, so a draw after the end still shows the frame reached.
        bienchay = 0;
        hoatcanh = 0;
        thoigianchay = 0;
        return true;
    }
    return false;
}

void MGioiThieuHang::HienThi() const {
    if (anhnen != nullptr) {
        DrawTexture({tdhtnen.x, tdhtnen.y, tlhtnen.x * static_cast<float>(anhnen->designWidth()),
                     tlhtnen.y * static_cast<float>(anhnen->designHeight())},
                    anhnen);
    }
    if (anhhienthi != nullptr) {
        DrawTexture({tdhtanh.x, tdhtanh.y, tlhtanh.x * static_cast<float>(anhhienthi->designWidth()),
                     tlhtanh.y * static_cast<float>(anhhienthi->designHeight())},
                    anhhienthi);
    }
}
