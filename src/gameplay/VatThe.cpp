/*
 * Keeps one mine-field object: its place, its walking and its picture. Each HoatCanh call may
 * start a new run, then walks, then advances the frame counter, so a speed or direction chosen in
 * a step already applies to that step. The direction is stored as an offset into the image list,
 * which lets walking and frame choice share one value. Drawing changes nothing; it blends from the
 * place saved by KeepPreviousStep to the present one.
 */
#include "gameplay/VatThe.h"

#include <utility>

#include "platform/Platform.h"
#include "platform/Rounding.h"

namespace {

// Every frame of the cycle is shown for 8 - speed steps.
constexpr int kFrameStepBase = 8;

}  // namespace

VatThe::VatThe(Zandrel& trochoichinh, std::shared_ptr<const TextureList> anh, int dongtinh, Point vtocdo,
               std::string_view ten, std::string_view loai, const Rect& bovatthe, int ah, int gia, float nang,
               Point diemgap, float tilerong, float tiledai)
    : trochoi(&trochoichinh), tenvatthe(ten), theloai(loai), anhthanhphan(std::move(anh)) {
    const int imageCount = anhthanhphan ? static_cast<int>(anhthanhphan->size()) : 0;
    // The first half of the list serves walking right, the second half walking left. A single
    // image gives 0, so the frame loop never runs and image 0 stays.
    soanhthanhphan = imageCount / 2;
    anhhienthi = ImageAt(0);
    kieudongtinh = dongtinh;
    vungtocdo = vtocdo;
    toadox = RoundHalfEven(bovatthe.x);
    toadoy = RoundHalfEven(bovatthe.y);
    chieurong = RoundHalfEven(bovatthe.width);
    chieudai = RoundHalfEven(bovatthe.height);
    anhien = ah;
    giatri = gia;
    diembigap = diemgap;
    donang = nang;
    tiledanrong = tilerong;
    tiledandai = tiledai;
    // Without this the first draw would blend from (0, 0).
    KeepPreviousStep();
}

void VatThe::HoatCanh() {
    if (kieudongtinh == 1) {
        // Both counters begin at 0, so a creature's first step starts a run.
        if (demhoatcanh == sodemhoatcanh) {
            StartRun();
        }
        ++demhoatcanh;
        // A held creature stops walking, but its run counter and frames go on.
        if (tinhtrang == 0) {
            WalkStep();
        }
    }
    AdvanceFrame();
}

void VatThe::StartRun() {
    demhoatcanh = 0;
    // Frames change only on an exact match, so an old count beyond the new run's multiples would
    // never match again.
    chayhoatcanh = 0;
    const int huong = RandomInt(1, 3);
    if (huong == 1) {
        huongdichuyen = 0;
    } else if (huong == 2) {
        huongdichuyen = soanhthanhphan;
    }
    tocdodichuyen = RandomInt(RoundHalfEven(vungtocdo.x), RoundHalfEven(vungtocdo.y) + 1);
    // Speed 7 shows each frame for 1 step, speed 2 for 6. The speed must stay below 8, or no count
    // matches.
    tocdoht = kFrameStepBase - tocdodichuyen;
    sodemhoatcanh = RandomInt(20, 70);
}

void VatThe::WalkStep() {
    if (huongdichuyen != 0) {
        // Turning uses up a step without moving. With width 40 and speed 5, a left walk moves
        // while x is above 45 and a right walk while x is below 595.
        if (toadox > chieurong + tocdodichuyen) {
            toadox -= tocdodichuyen;
        } else {
            huongdichuyen = 0;
        }
    } else {
        if (toadox < kFieldWidth - chieurong - tocdodichuyen) {
            toadox += tocdodichuyen;
        } else {
            huongdichuyen = soanhthanhphan;
        }
    }
}

void VatThe::AdvanceFrame() {
    ++chayhoatcanh;
    for (int i = 1; i <= soanhthanhphan; ++i) {
        if (chayhoatcanh == i * tocdoht) {
            // The last multiple closes the cycle on the direction's first image. With 4 frames of
            // 3 steps, counts 3, 6 and 9 show images 1 to 3, and 12 shows image 0.
            if (i == soanhthanhphan) {
                anhhienthi = ImageAt(huongdichuyen);
                chayhoatcanh = 0;
            } else {
                anhhienthi = ImageAt(i + huongdichuyen);
            }
            return;
        }
    }
}

std::shared_ptr<Texture> VatThe::ImageAt(int position) const {
    if (!anhthanhphan || position < 0 || position >= static_cast<int>(anhthanhphan->size())) {
        return nullptr;
    }
    return (*anhthanhphan)[static_cast<std::size_t>(position)];
}

void VatThe::DichChuyen(int tdx, int tdy) {
    toadox = tdx;
    toadoy = tdy;
}

Rect VatThe::LanhThoVatThe() const {
    return {static_cast<float>(toadox), static_cast<float>(toadoy), static_cast<float>(chieurong),
            static_cast<float>(chieudai)};
}

void VatThe::KeepPreviousStep() {
    previous = {toadox, toadoy};
}

void VatThe::HienThi() const {
    if (anhien != kAnHienShown || tenvatthe == "rong") {
        return;
    }
    const float fraction = StepBlend();
    const Rect boanh = dungham.BoHinhAnh(
        Blend(static_cast<float>(previous.toadox), static_cast<float>(toadox), fraction),
        Blend(static_cast<float>(previous.toadoy), static_cast<float>(toadoy), fraction),
        static_cast<float>(chieurong), static_cast<float>(chieudai), tiledanrong, tiledandai);
    dungham.XoayHinhAnh(anhhienthi, gocxoay, boanh, tamxoay, tiledanrong, tiledandai);
}
