// The road of one level around the play page: the level start that the
// shop's continue button runs, the goal notice opening the play field, the
// end of the level deciding won or lost, and the actions of the won and lost
// notices (the next level's shop, or the saved game on the title page).
#include "shell/PageButtons.h"
#include "shell/PageNames.h"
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
    // The time image was made when the shop opened, before a clock could be
    // bought: the level shows its own seconds from its first step.
    VeAnhThoGianChoi();
    NapManChoi();
    OpenNotice(kGoalPage);
}

void Zandrel::EndGoalNotice() {
    chaykeoman = 0;
    previous.chaykeoman = chaykeoman;
    PlaceLocation(0);
    VeAnhDiemManChoi();
    tranghientai = kPlayPage;
}

void Zandrel::EndLevel() {
    ReturnToIdle(haphaosanchoi);
    thoigianchoi = kLevelSeconds;
    chaytg = 0;
    // A score equal to the goal wins.
    const bool won = nvonglao != nullptr && nvonglao->diemso >= muctieu;
    OpenNotice(won ? kLevelWonPage : kLevelLostPage);
}

void Zandrel::EndWonNotice() {
    ++manchoi;
    if (nvonglao != nullptr) {
        nvonglao->TrangThaiDau();
    }
    NapVatPham();
    tranghientai = kShopPage;
}

void Zandrel::EndLostNotice() {
    LamMoiTroChoi();
    LayDuLieuLuu();
    tranghientai = kTitlePage;
}
