/*
 * Keeps a picture button's geometry in two forms, design units for hit tests and screen pixels for
 * drawing, and turns taps into strings written to the owner's slot. Loading an image sets the size
 * and stretch, moving sets the pixel corner, and rotating sets the corrected stretch, so rotated
 * drawing shows nothing until an angle has been given. The press methods and the drawing methods
 * meet in two state fields, the running delay and the selection count: either one being nonzero
 * switches drawing from the normal to the pressed image.
 */
#include "widgets/MChayAnh.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "platform/Platform.h"
#include "platform/Rounding.h"

namespace {

// The first frame of a press delay counts at least this long, so that a delay
// started in a frame of zero length still runs out and gives its layer back.
constexpr float kShortestPressStart = 1.0f / 1000;

// Stretch that makes the image's design size cover `design` design units.
float StretchFactor(float scale, float design, const std::shared_ptr<Texture>& image, bool alongX) {
    // Without an image the stretch is 0. Otherwise scale 2, design size 100 and an image 50 wide
    // give 4, so the 50 image pixels cover 200 screen pixels.
    if (image == nullptr) {
        return 0;
    }
    const int pixels = alongX ? image->designWidth() : image->designHeight();
    return scale * design / static_cast<float>(pixels);
}

}  // namespace

// `gstoado` is computed from `ktmanhinh` and `tile`, so these must stay declared before it in the
// class. A 1920 × 1080 screen with scale 2.25 gives an offset of (1920 - 640 × 2.25) / 2 = 240
// along x and 0 along y. The pixel corner is not set here; it needs a later DiChuyen.
MChayAnh::MChayAnh(int chiso, Point toado, std::shared_ptr<SoundClip> amthanhkichhoat,
                   const Rect& kichthuocmanhinh, Point tilemanhinh)
    : ktmanhinh(kichthuocmanhinh),
      tile(tilemanhinh),
      gstoado{(ktmanhinh.width - ktmanhinh.x * tile.x) / 2, (ktmanhinh.height - ktmanhinh.y * tile.y) / 2},
      toadoanh(toado),
      chisolop(chiso),
      amkichhoat(std::move(amthanhkichhoat)) {}

void MChayAnh::DatHinhAnh(std::shared_ptr<Texture> hinhanhthuong, std::shared_ptr<Texture> hinhanhkichhoat) {
    anhhienthi = std::move(hinhanhthuong);
    anhkichhoat = std::move(hinhanhkichhoat);
    // Both images are already replaced at this point; a null normal image merely leaves the old
    // size and stretch in force.
    if (anhhienthi == nullptr) {
        return;
    }
    DoiKichThuoc(static_cast<float>(anhhienthi->designWidth()),
                 static_cast<float>(anhhienthi->designHeight()));
}

void MChayAnh::DoiKichThuoc(float rong, float dai) {
    if (rong > 0) {
        chieurong = rong;
        tlhtthuong.x = StretchFactor(tile.x, rong, anhhienthi, true);
        // While no rotation has been set `gsx` is 0, so this stays 0 too and XoayHinhAnh draws
        // nothing.
        tlhtxoay.x = tlhtthuong.x * gsx;
    }
    if (dai > 0) {
        chieudai = dai;
        tlhtthuong.y = StretchFactor(tile.y, dai, anhhienthi, false);
        tlhtxoay.y = tlhtthuong.y * gsy;
    }
    // The centre depends on the size, so it has to follow each resize as well as each move.
    UpdateRotatedPlacement();
}

void MChayAnh::DiChuyen(Point toadomoi) {
    toadoanh = toadomoi;
    tdhtthuong = {ToPixels(toadomoi.x, tile.x) + gstoado.x, ToPixels(toadomoi.y, tile.y) + gstoado.y};
    UpdateRotatedPlacement();
}

void MChayAnh::UpdateRotatedPlacement() {
    tdhtxoay = {tdhtthuong.x + ToPixels(chieurong / 2, tile.x),
                tdhtthuong.y + ToPixels(chieudai / 2, tile.y)};
}

void MChayAnh::XoayAnh(float goc, Point tam) {
    // An angle that is not a number (or infinite) has no turn to give: the
    // call is refused and the rotation stays as it was.
    if (!std::isfinite(goc)) {
        return;
    }
    gocxoay = goc;
    tamxoay = tam;
    // Whole degrees (truncated toward zero) modulo 360, taken in floating
    // point so that angles beyond the range of int stay defined.
    int degrees = static_cast<int>(std::fmod(std::trunc(goc), 360.0f));
    // Brings negative angles into range: -90 becomes 270. A whole turn such as -360, or a fraction
    // such as -0.5, ends at 360 rather than 0, which the last branch below accepts with weight 0.
    if (goc < 0) {
        degrees += 360;
    }
    gtgocxoay = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180;
    // A triangle wave over the angle: 1 at a quarter turn, 0 at a half turn.
    float quarterWeight = 0;
    if (degrees < 90) {
        quarterWeight = static_cast<float>(degrees) / 90;
    } else if (degrees < 180) {
        quarterWeight = static_cast<float>(180 - degrees) / 90;
    } else if (degrees < 270) {
        quarterWeight = static_cast<float>(degrees - 180) / 90;
    } else {
        quarterWeight = static_cast<float>(360 - degrees) / 90;
    }
    // With scale (2, 3), a quarter turn gives gsx = 1.5 and gsy = 2/3. The picture's own x axis is
    // then stretched by 3, the scale of the screen axis it now lies along; at a half turn both
    // factors return to 1.
    gsx = 1 + (tile.y / tile.x - 1) * quarterWeight;
    gsy = 1 + (tile.x / tile.y - 1) * quarterWeight;
    UpdateRotatedPlacement();
    tlhtxoay = {gsx * tlhtthuong.x, gsy * tlhtthuong.y};
}

Point MChayAnh::PointerInDesignUnits(Point gstoado, Point tile) {
    const Point pointer = PointerPosition();
    // The pointer's y counts from the bottom of the screen, design y from the top.
    const float topDownY = static_cast<float>(ScreenHeight()) - pointer.y;
    return {static_cast<float>(static_cast<int>((pointer.x - gstoado.x) / tile.x)),
            static_cast<float>(static_cast<int>((topDownY - gstoado.y) / tile.y))};
}

bool MChayAnh::KiemTraChua(Point diem, const Rect& vungchua) {
    // Position and size are truncated separately: x = 10.6 with width 20.6 accepts pointer columns
    // 10 to 29.
    const int left = static_cast<int>(vungchua.x);
    const int top = static_cast<int>(vungchua.y);
    const int width = static_cast<int>(vungchua.width);
    const int height = static_cast<int>(vungchua.height);
    return left <= diem.x && diem.x < left + width && top <= diem.y && diem.y < top + height;
}

bool MChayAnh::PointerOnButton() const {
    return KiemTraChua(PointerInDesignUnits(gstoado, tile), {toadoanh.x, toadoanh.y, chieurong, chieudai});
}

void MChayAnh::KichHoatThuong(int& chiso, std::string_view giatricap, std::string& giatrilay,
                              float kichthuocamthanh) {
    // Raising `chiso` on a tap makes this test fail on the following calls, which is what lets
    // them reach the delay code below. It also keeps other buttons on the old layer from reacting
    // meanwhile.
    if (chisolop == chiso && giatrilay == "null") {
        if (!PointerPressed() || chayhieuung != 0 || !PointerOnButton()) {
            return;
        }
        PlaySound(amkichhoat, kichthuocamthanh);
        giatrilay = "null";
        const float frame = DeltaTime();
        chayhieuung += frame > 0 ? frame : kShortestPressStart;
        ++chiso;
        return;
    }
    if (chayhieuung == 0) {
        return;
    }
    // The report comes one call after the limit is passed. With a delay of 0.2 and frames of
    // 0.0625, the tap stores 0.0625, three calls raise it to 0.25, and the fifth call writes the
    // value.
    if (chayhieuung <= dochamkichhoat) {
        chayhieuung += DeltaTime();
        return;
    }
    giatrilay = giatricap;
    chayhieuung = 0;
    --chiso;
}

void MChayAnh::KichHoatNhanh(int chiso, std::string_view giatricap, std::string& giatrilay,
                             float kichthuocamthanh) {
    if (chisolop != chiso || giatrilay != "null" || !PointerPressed() || !PointerOnButton()) {
        return;
    }
    PlaySound(amkichhoat, kichthuocamthanh);
    giatrilay = giatricap;
}

void MChayAnh::KichHoatChon(int chiso, std::string_view giatricap, std::string& giatrilay,
                            float kichthuocamthanh) {
    if (chisolop != chiso || !PointerPressed()) {
        return;
    }
    // A filled slot clears the count just as a tap elsewhere does, so the owner has to put "null"
    // back between two taps for the second to report "-2".
    if (!PointerOnButton() || giatrilay != "null") {
        sodemluot = 0;
        return;
    }
    if (sodemluot > 0) {
        PlaySound(amkichhoat, kichthuocamthanh);
    }
    // The count stops at 2, so further taps repeat "-2" with the sound.
    if (sodemluot <= 1) {
        ++sodemluot;
    }
    giatrilay = giatricap;
    giatrilay += '-';
    giatrilay += std::to_string(sodemluot);
}

bool MChayAnh::CancelPress() {
    const bool wasRunning = chayhieuung != 0;
    chayhieuung = 0;
    return wasRunning;
}

void MChayAnh::DrawPlain(const std::shared_ptr<Texture>& hinhanh) const {
    if (hinhanh == nullptr) {
        return;
    }
    // The stretch comes from the normal image but is applied to the size of the image passed in,
    // so a pressed image with other dimensions is drawn proportionally larger or smaller.
    DrawTexture(
        {tdhtthuong.x, tdhtthuong.y, ToPixels(tlhtthuong.x, static_cast<float>(hinhanh->designWidth())),
         ToPixels(tlhtthuong.y, static_cast<float>(hinhanh->designHeight()))},
        hinhanh);
}

void MChayAnh::HienThiThuongBT() const {
    DrawPlain(anhhienthi);
}

void MChayAnh::HienThiThuongKH() const {
    if (chayhieuung != 0 || sodemluot != 0) {
        DrawPlain(anhkichhoat);
    }
}

void MChayAnh::HienThiThuong() const {
    if (chayhieuung == 0 && sodemluot == 0) {
        HienThiThuongBT();
    }
    HienThiThuongKH();
}

void MChayAnh::XoayHinhAnh(const std::shared_ptr<Texture>& hinhanh) const {
    if (hinhanh == nullptr) {
        return;
    }
    const float width = ToPixels(tlhtxoay.x, static_cast<float>(hinhanh->designWidth()));
    const float height = ToPixels(tlhtxoay.y, static_cast<float>(hinhanh->designHeight()));
    if (width == 0 || height == 0) {
        return;  // nothing to show: no rotation set yet, or a size that rounds to 0
    }
    // The rotation acts on the whole draw matrix, so the previous one is put back afterwards;
    // otherwise everything drawn later would turn too.
    const DrawMatrix kept = GetDrawMatrix();
    RotateAroundPivot(gtgocxoay * 180 / std::numbers::pi_v<float>, tdhtxoay);
    DrawTexture({tdhtxoay.x - width / 2, tdhtxoay.y - height / 2, width, height}, hinhanh);
    SetDrawMatrix(kept);
}

void MChayAnh::HienThiXoayBT() const {
    XoayHinhAnh(anhhienthi);
}

void MChayAnh::HienThiXoayKH() const {
    if (chayhieuung != 0 || sodemluot != 0) {
        XoayHinhAnh(anhkichhoat);
    }
}

void MChayAnh::HienThiXoay() const {
    if (chayhieuung == 0 && sodemluot == 0) {
        HienThiXoayBT();
    }
    HienThiXoayKH();
}
