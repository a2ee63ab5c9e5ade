// The road of one level around the play page: the level start that the
// shop's continue button runs, the goal notice opening the play field, the
// end of the level deciding won or lost, and the actions of the won and lost
// notices (the next level's shop, or the saved game on the title page).
#include "shell/Zandrel.h"

namespace {

// Seconds of a level, and of one played with a time clock bought.
constexpr int kLevelSeconds = 60;
constexpr int kClockLevelSeconds = 75;

}  // namespace

void Zandrel::StartLevel() {
    const bool clockBought = nvonglao != nullptr && nvonglao->ddonghothoigian != 0;
    thoigianchoi = clockBought ? kClockLevelSeconds : kLevelSeconds;
    chaytg = 0;
    NapManChoi();
    OpenNotice("trangbaomuctieu");
}

void Zandrel::EndGoalNotice() {
    chaykeoman = 0;
    PlaceLocation(0);
    VeAnhDiemManChoi();
    tranghientai = "trangsanchoi";
}

void Zandrel::EndLevel() {
    if (haphaosanchoi != nullptr) {
        haphaosanchoi->slchon = 0;
        haphaosanchoi->nhapnhay = 0;
    }
    thoigianchoi = kLevelSeconds;
    chaytg = 0;
    // A score equal to the goal wins.
    const bool won = nvonglao != nullptr && nvonglao->diemso >= muctieu;
    OpenNotice(won ? "trangbaothang" : "trangbaothua");
}

void Zandrel::EndWonNotice() {
    ++manchoi;
    if (nvonglao != nullptr) {
        nvonglao->TrangThaiDau();
    }
    NapVatPham();
    tranghientai = "trangmuaban";
}

void Zandrel::EndLostNotice() {
    LamMoiTroChoi();
    // The saved game is read back here (LayDuLieuLuu).
    tranghientai = "trangdau";
}
