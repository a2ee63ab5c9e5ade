/*
 * Plays a list of frames by swapping the base class's normal image, so hit tests and drawing need
 * no knowledge of the animation. A step counter decides when to move on, and a running flag ends a
 * one-shot animation.
 */
#include "widgets/MChayAnhDong.h"

#include <utility>

MChayAnhDong::MChayAnhDong(int chiso, std::vector<std::shared_ptr<Texture>> hinhanhthuong,
                           std::shared_ptr<Texture> hinhanhkichhoat, Point toado, bool laplai,
                           std::shared_ptr<SoundClip> amthanhkichhoat, const Rect& kichthuocmanhinh,
                           Point tilemanhinh)
    : MChayAnh(chiso, toado, std::move(amthanhkichhoat), kichthuocmanhinh, tilemanhinh), baolaplai(laplai) {
    NapHinhAnh(std::move(hinhanhthuong), std::move(hinhanhkichhoat));
    DiChuyen(toado);
    // Needs the size that loading has just set. With an empty frame list the size stays 0 and no
    // pointer position hits the button.
    tamxoay = {chieurong / 2, chieudai / 2};
}

void MChayAnhDong::NapHinhAnh(std::vector<std::shared_ptr<Texture>> hinhanhthuong,
                              std::shared_ptr<Texture> hinhanhkichhoat) {
    if (hinhanhthuong.empty()) {
        return;
    }
    manganh = std::move(hinhanhthuong);
    tongsoanh = static_cast<int>(manganh.size());
    // Playback restarts at frame 0, but `baochay` is untouched: a stopped animation stays stopped
    // after new frames are loaded.
    hoatcanh = 0;
    bienchay = 0;
    DatHinhAnh(manganh[0], std::move(hinhanhkichhoat));
}

void MChayAnhDong::ChayAnhDong(int tocdo) {
    if (!baochay || manganh.empty()) {
        return;
    }
    ++bienchay;
    if (bienchay != tocdo) {
        return;
    }
    // With 3 frames and `tocdo` 2, the second call shows frame 1, the fourth frame 2 and the sixth
    // frame 0, so the last frame is held as long as the others before a one-shot animation ends.
    if (hoatcanh < tongsoanh - 1) {
        ++hoatcanh;
    } else {
        hoatcanh = 0;
        if (!baolaplai) {
            baochay = false;
        }
    }
    // Size and stretch are not recomputed here; they remain those of frame 0.
    anhhienthi = manganh[hoatcanh];
    bienchay = 0;
}

void MChayAnhDong::DungChay() {
    hoatcanh = 0;
    bienchay = 0;
    baochay = false;
    if (!manganh.empty()) {
        anhhienthi = manganh[0];
    }
}
