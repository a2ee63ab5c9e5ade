/*
 * Turns presses and blink steps into one named report in the caller's string. The push and toggle
 * buttons finish within a single press through TakePress. The counted button is spread over three
 * calls that share slchon, luotkichchon and nhapnhay: CatchInputNhapNhay counts taps,
 * HoatDongNhapNhay runs the blink and reports, and HienThiNhapNhay draws whichever state they
 * left.
 */
#include "widgets/HinhAnh.h"

#include <utility>

#include "platform/Platform.h"
#include "platform/Rounding.h"

namespace {

// Activity steps of a counted button's blink before it reports.
constexpr int kBlinkSteps = 30;
// The selected image shows on one blink step in this many.
constexpr int kBlinkPeriod = 5;

}  // namespace

// The sound flags read am1 and am2 before amchon and amchuyen move them away. That holds because
// members initialise in declaration order, so the flags must stay declared above the sounds.
HinhAnh::HinhAnh(std::string ten, const Rect& boanh, std::shared_ptr<Texture> nhapanh1,
                 std::shared_ptr<Texture> nhapanh2, std::shared_ptr<SoundClip> am1,
                 std::shared_ptr<SoundClip> am2)
    : bohinhanh(boanh),
      anh1(std::move(nhapanh1)),
      anh2(std::move(nhapanh2)),
      tenhinhanh(std::move(ten)),
      chayamchon(am1 != nullptr ? 1 : 0),
      chayamchuyen(am2 != nullptr ? 1 : 0),
      amchon(std::move(am1)),
      amchuyen(std::move(am2)) {}

void HinhAnh::DichChuyen(int tdx, int tdy, float tilerong, float tiledai) {
    bohinhanh.x = ToPixels(static_cast<float>(tdx), tilerong);
    bohinhanh.y = ToPixels(static_cast<float>(tdy), tiledai);
}

bool HinhAnh::PointerInside() const {
    const Point pointer = PointerPosition();
    // The pointer's y grows upward and the rectangle's downward: on a 480-pixel screen a pointer y
    // of 400 becomes 80.
    const float topDownY = static_cast<float>(ScreenHeight()) - pointer.y;
    return pointer.x > bohinhanh.x && pointer.x < bohinhanh.x + bohinhanh.width && bohinhanh.y < topDownY &&
           topDownY < bohinhanh.y + bohinhanh.height;
}

void HinhAnh::KichChonThuong(std::string& thongbao, float chinham) {
    TakePress(thongbao, chinham, false);
}

void HinhAnh::KichChuyenDoi(std::string& thongbao, float chinham) {
    TakePress(thongbao, chinham, true);
}

void HinhAnh::TakePress(std::string& thongbao, float chinham, bool swapImages) {
    if (!PointerPressed()) {
        return;
    }
    if (PointerInside()) {
        PlaySelectSound(chinham);
        if (swapImages) {
            std::swap(anh1, anh2);
        }
        thongbao = tenhinhanh;
    }
    // A press that misses gets here too, with `thongbao` left untouched.
    slchon = 0;
}

void HinhAnh::PlaySelectSound(float chinham) const {
    if (chayamchon == 1) {
        PlaySound(amchon, chinham);
    }
}

void HinhAnh::CatchInputNhapNhay(int luotkich, float chinham) {
    if (!PointerPressed()) {
        return;
    }
    if (!PointerInside()) {
        slchon = 0;
        return;
    }
    luotkichchon = luotkich;
    ++slchon;
    PlaySelectSound(chinham);
    nhapnhay = 0;
}

void HinhAnh::HoatDongNhapNhay(std::string& thongbao, float chinham) {
    if (slchon < luotkichchon) {
        return;
    }
    // The old value is tested, so the report comes as the counter goes from 29 to 30.
    const int before = nhapnhay++;
    if (before != kBlinkSteps - 1) {
        return;
    }
    if (chayamchuyen == 1) {
        PlaySound(amchuyen, chinham);
    }
    slchon = 0;
    nhapnhay = 0;
    thongbao = tenhinhanh;
}

void HinhAnh::HienThiThuong() const {
    DrawTexture(bohinhanh, anh1);
}

void HinhAnh::HienThiNhapNhay() const {
    if (slchon == 0) {
        DrawTexture(bohinhanh, anh1);
    } else if (slchon == luotkichchon && nhapnhay % kBlinkPeriod != 0) {
        // the dark phase of the blink
    } else {
        DrawTexture(bohinhanh, anh2);
    }
}
