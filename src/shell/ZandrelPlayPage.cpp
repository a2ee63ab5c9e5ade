// The play page "trangsanchoi": the 44-step opening scroll, then the running
// field with its option buttons, pause, the in-play menu, the miner and the
// objects, dynamite, the level clock and the HUD, and its drawing.
#include <algorithm>
#include <array>
#include <string>

#include "platform/Platform.h"
#include "platform/Rounding.h"
#include "shell/PageButtons.h"
#include "shell/PageNames.h"
#include "shell/Zandrel.h"
#include "widgets/TextColours.h"

namespace {

// The opening scrolls the view down by this much, 5 units a step; the field
// takes input and is drawn from its end on.
constexpr int kOpeningEnd = 220;
constexpr int kOpeningStep = 5;
// Where the underground picture starts below the surface picture's top.
constexpr int kUndergroundTop = 350;

// One second of level time in activity steps.
constexpr int kStepsPerSecond = 32;

// The in-play dynamite button and its count's backing follow the miner.
constexpr int kDynamiteOffsetX = -10;
constexpr int kDynamiteY = 130;
constexpr int kDynamiteBackingOffsetX = -19;
constexpr int kDynamiteBackingY = 155;
constexpr Rect kDynamiteCountRect{-21, 152, 30, 30};  // x relative to the miner

// The progress bar under the score panel, design units: a black frame line
// and the bar proper, 157 units long when the goal is reached.
constexpr int kBarFrameLeft = 63;
constexpr int kBarFrameRight = 221;
constexpr int kBarFrameY = 35;
constexpr float kBarFrameThickness = 10;
constexpr int kBarLeft = 64;
constexpr int kBarY = 36;
constexpr float kBarThickness = 7;
constexpr float kBarLength = 157;

// HUD text images, design rectangles; the score-and-goal image's width is its own.
constexpr Rect kLevelNumberRect{6, 30, 50, 30};
constexpr Rect kScoreGoalRect{64, 50, 0, 26};
constexpr Rect kTimeRect{425, 32, 30, 30};

// The in-play menu's three buttons, in input and drawing order.
constexpr std::array<Zandrel::Button Zandrel::*, 3> kMenuButtons = {
    &Zandrel::hachoimoi, &Zandrel::haluuvathoat, &Zandrel::hatieptucchoi};

// The status panel's gem marks with the miner's counter of each colour.
struct GemMark {
    Zandrel::Button Zandrel::*mark;
    int NhanVat::*count;
};
constexpr std::array<GemMark, 4> kGemMarks = {{
    {&Zandrel::hadaquyg, &NhanVat::daquyg},
    {&Zandrel::hadaquyy, &NhanVat::daquyy},
    {&Zandrel::hadaquyb, &NhanVat::daquyb},
    {&Zandrel::hadaquyr, &NhanVat::daquyr},
}};

void MoveTo(const Zandrel::Button& button, int x, int y, Point tile) {
    if (button != nullptr) {
        button->DichChuyen(x, y, tile.x, tile.y);
    }
}

}  // namespace

// --- Input ----------------------------------------------------------------------

void Zandrel::CatchInputSanChoi() {
    if (chaykeoman < kOpeningEnd) {
        return;
    }
    if (hienthithucdon != 0) {
        for (Button Zandrel::*field : kMenuButtons) {
            if (this->*field != nullptr) {
                (this->*field)->CatchInputNhapNhay(kOneTapFires, kichthuocam);
            }
        }
        return;
    }
    if (habattatam != nullptr) {
        habattatam->KichChuyenDoi(luachon, kichthuocam);
    }
    if (hadungtiep != nullptr) {
        hadungtiep->KichChuyenDoi(luachon, kichthuocam);
    }
    if (hadungchoi != nullptr) {
        hadungchoi->CatchInputNhapNhay(kOneTapFires, kichthuocam);
    }
    if (trangthaitamdung != 0 || nvonglao == nullptr) {
        return;
    }
    nvonglao->ThietLapDiChuyen(kichthuocam);
    nvonglao->CatchInputThaDayKeo(kichthuocam);
    if (nvonglao->dphao > 0 && haphaosanchoi != nullptr) {
        haphaosanchoi->CatchInputNhapNhay(kOneTapFires, kichthuocam);
    }
}

// --- Activity -------------------------------------------------------------------

void Zandrel::HoatDongSanChoi() {
    if (chaykeoman < kOpeningEnd) {
        ScrollOpening();
        return;
    }
    if (hienthithucdon != 0) {
        RunInPlayMenu();
        return;
    }
    if (hadungchoi != nullptr) {
        hadungchoi->HoatDongNhapNhay(luachon, kichthuocam);
    }
    TakeOptionResult();
    if (trangthaitamdung == 1 || nvonglao == nullptr) {
        luachon = "rong";
        return;
    }
    nvonglao->DiChuyen();
    nvonglao->HoatDongThaDayKeo(thoigianchoi, manchoi, kichthuocam);
    HookHitTest();
    for (const auto& vatthe : mangvatthe) {
        if (vatthe->soanhthanhphan >= 2 && vatthe->anhien == kAnHienShown) {
            vatthe->HoatCanh();
        }
    }
    RunDynamiteButton();
    ApplyKegBlast();
    CountLevelClock();
    RefreshChangedHudText();
    luachon = "rong";
}

void Zandrel::ScrollOpening() {
    chaykeoman += kOpeningStep;
    PlaceLocation(chaykeoman);
    luachon = "rong";
}

void Zandrel::PlaceLocation(int scrolled) {
    const LocationPictures location = CurrentLocation();
    if (location.upper != nullptr && location.lower != nullptr) {
        location.upper->DichChuyen(0, -scrolled, tile.x, tile.y);
        location.lower->DichChuyen(0, kUndergroundTop - scrolled, tile.x, tile.y);
    }
}

void Zandrel::RunInPlayMenu() {
    for (Button Zandrel::*field : kMenuButtons) {
        if (this->*field != nullptr) {
            (this->*field)->HoatDongNhapNhay(luachon, kichthuocam);
        }
    }
    if (Reported(luachon, hachoimoi)) {
        LeavePlayFromMenu();
    } else if (Reported(luachon, haluuvathoat)) {
        LeavePlayFromMenu();
        blaydulieu = true;
    } else if (Reported(luachon, hatieptucchoi)) {
        hienthithucdon = 0;
    }
}

void Zandrel::LeavePlayFromMenu() {
    hienthithucdon = 0;
    blammoigame = true;
    // A dynamite press still blinking when the menu opened must not fire a
    // stick in the next level the player starts.
    ReturnToIdle(haphaosanchoi);
    tranghientai = kTitlePage;
}

void Zandrel::TakeOptionResult() {
    if (Reported(luachon, habattatam)) {
        kichthuocam = kichthuocam != 0 ? 0.0f : amhientai;
        PlaceSoundMarker();
    } else if (Reported(luachon, hadungtiep)) {
        trangthaitamdung = trangthaitamdung == 0 ? 1 : 0;
    } else if (Reported(luachon, hadungchoi)) {
        hienthithucdon = 1;
    }
}

void Zandrel::PlaceDynamiteButton() {
    if (nvonglao == nullptr) {
        return;
    }
    MoveTo(haphaosanchoi, nvonglao->toadoxnv + kDynamiteOffsetX, kDynamiteY, tile);
    MoveTo(hanensophao, nvonglao->toadoxnv + kDynamiteBackingOffsetX, kDynamiteBackingY, tile);
}

void Zandrel::RunDynamiteButton() {
    if (nvonglao->dphao > 0 && haphaosanchoi != nullptr) {
        PlaceDynamiteButton();
        haphaosanchoi->HoatDongNhapNhay(luachon, kichthuocam);
    }
    if (Reported(luachon, haphaosanchoi)) {
        nvonglao->SuDungPhaoNo();
        VeAnhSoPhaoNo();
    }
}

void Zandrel::CountLevelClock() {
    ++chaytg;
    if (chaytg == kStepsPerSecond) {
        --thoigianchoi;
        chaytg = 0;
        VeAnhThoGianChoi();
    }
    if (thoigianchoi <= 0) {
        EndLevel();
    }
}

std::string_view Zandrel::PlaySubState() const {
    if (chaykeoman < kOpeningEnd) {
        return "opening";
    }
    if (hienthithucdon != 0) {
        return "menu";
    }
    return trangthaitamdung != 0 ? "paused" : "running";
}

// --- Drawing --------------------------------------------------------------------

void Zandrel::HienThiSanChoi() {
    const float fraction = StepBlend();
    const LocationPictures location = CurrentLocation();
    if (location.upper != nullptr && location.lower != nullptr) {
        // The opening scrolls the view down: between two steps the pictures
        // stand where the blended scroll puts them.
        const float scrolled =
            BlendOffset(static_cast<float>(previous.chaykeoman), static_cast<float>(chaykeoman), fraction);
        DrawShifted({0, -scrolled * tile.y}, [&location] {
            location.upper->HienThiThuong();
            location.lower->HienThiThuong();
        });
    }
    if (chaykeoman < kOpeningEnd) {
        return;
    }
    for (const auto& vatthe : mangvatthe) {
        vatthe->HienThi();
    }
    DrawProgressBar();
    DrawPlain(hathanhdiem);
    DrawHudImage(adiemmanchoi, kLevelNumberRect);
    if (adiemtientrinh != nullptr) {
        Rect scoreGoal = kScoreGoalRect;
        scoreGoal.width = static_cast<float>(ScoreGoalDrawWidth());
        DrawHudImage(adiemtientrinh, scoreGoal);
    }
    DrawPlain(habangthongso);
    DrawHudImage(athoigianchoi, kTimeRect);
    DrawPlain(habattatam);
    DrawPlain(hadungtiep);
    DrawBlinking(hadungchoi);
    if (nvonglao != nullptr) {
        for (const GemMark& gem : kGemMarks) {
            if ((*nvonglao).*gem.count != 0) {
                DrawPlain(this->*gem.mark);
            }
        }
        if (nvonglao->dphao > 0) {
            // The button and its count go with the miner as he is drawn.
            const float walked = nvonglao->DrawnMinerX(fraction) - static_cast<float>(nvonglao->toadoxnv);
            DrawShifted({walked * tile.x, 0}, [this] {
                DrawBlinking(haphaosanchoi);
                DrawPlain(hanensophao);
                Rect count = kDynamiteCountRect;
                count.x += static_cast<float>(nvonglao->toadoxnv);
                DrawHudImage(asophaono, count);
            });
        }
        nvonglao->HienThi();
    }
    if (hienthithucdon == 1) {
        DrawPlain(habangthucdon);
        for (Button Zandrel::*field : kMenuButtons) {
            DrawBlinking(this->*field);
        }
    }
}

double Zandrel::ProgressShare() const {
    if (nvonglao == nullptr) {
        return 0;
    }
    // A goal of 0 is reached by any score: the bar is full, and no division
    // by zero reaches it.
    if (muctieu <= 0) {
        return 1;
    }
    return nvonglao->diemso / muctieu;
}

void Zandrel::DrawProgressBar() {
    const Point frameFrom{kBarFrameLeft * tile.x, kBarFrameY * tile.y};
    const Point frameTo{kBarFrameRight * tile.x, kBarFrameY * tile.y};
    dungham.VeDuongThang(kBarFrameThickness * tile.y, kTextBlack, frameFrom, frameTo);
    const double share = ProgressShare();
    const int length = RoundHalfEven(static_cast<float>(std::min(share, 1.0)) * kBarLength);
    const Point barFrom{kBarLeft * tile.x, kBarY * tile.y};
    const Point barTo{static_cast<float>(kBarLeft + length) * tile.x, kBarY * tile.y};
    dungham.VeDuongThang(kBarThickness * tile.y, share < 1 ? kTextGreen : kTextGold, barFrom, barTo);
}

void Zandrel::DrawHudImage(const TextureRef& image, const Rect& design) const {
    if (image == nullptr) {
        return;
    }
    DrawTexture(
        dungham.BoHinhAnh(static_cast<int>(design.x), static_cast<int>(design.y),
                          static_cast<int>(design.width), static_cast<int>(design.height), tile.x, tile.y),
        image);
}
