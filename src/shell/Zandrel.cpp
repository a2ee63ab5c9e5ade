// The controller's core cycle: start-up, the three per-frame entry points and
// their page dispatch, the back key and the new-game reset.

#include "shell/Zandrel.h"

#include <utility>

#include "platform/Platform.h"

namespace {

// The intro runs its frame ticks every 2 activity steps and lasts at least
// 30 ticks beyond its wait.
constexpr int kIntroSpeed = 2;
constexpr int kIntroTime = 30;

// The launch count stops here.
constexpr int kMostLaunches = 9;

// Score the miner starts a new game with.
constexpr double kNewGameScore = 500;

// The play page's opening counter: from this value on, the back key opens
// or closes the in-play menu; below it, the key cuts the opening short.
constexpr int kOpeningBackKeyCut = 200;

bool InBlink(const Zandrel::Button& button) {
    return button != nullptr && button->slchon == 1;
}

void ReturnToIdle(const Zandrel::Button& button) {
    if (button != nullptr) {
        button->slchon = 0;
        button->nhapnhay = 0;
    }
}

}  // namespace

Zandrel::Zandrel()
    : bkttahomas20none(kGlyphCount),
      bkttahomas24black(kGlyphCount),
      bkttahomas30none(kGlyphCount),
      bkttahomas40black(kGlyphCount) {}

const Zandrel::PageSlice* Zandrel::FindPage(std::string_view name) {
    // The pages in the order of the page graph. Their content arrives with
    // the title, settings, help and high-score pages, the shop, the notice
    // board and the level flow.
    static constexpr PageSlice kPages[] = {
        {kIntroPage, &Zandrel::CatchInputGioiThieu, &Zandrel::HoatDongGioiThieu, &Zandrel::HienThiGioiThieu,
         nullptr},
        {kTitlePage, &Zandrel::CatchInputTrangDau, nullptr, nullptr, &Zandrel::BackKeyTrangDau},
        {kSettingsPage, nullptr, nullptr, nullptr, &Zandrel::BackKeyTrangPhu},
        {kHelpPage, nullptr, nullptr, nullptr, &Zandrel::BackKeyTrangPhu},
        {kHighScorePage, nullptr, nullptr, nullptr, &Zandrel::BackKeyTrangDiemCao},
        {kShopPage, nullptr, nullptr, nullptr, &Zandrel::BackKeyTrangMuaBan},
        {kGoalPage, nullptr, nullptr, nullptr, nullptr},
        {kPlayPage, nullptr, nullptr, nullptr, &Zandrel::BackKeyTrangSanChoi},
        {kLevelWonPage, nullptr, nullptr, nullptr, nullptr},
        {kLevelLostPage, nullptr, nullptr, nullptr, nullptr},
    };
    for (const PageSlice& page : kPages) {
        if (page.name == name) {
            return &page;
        }
    }
    return nullptr;
}

void Zandrel::RunPagePart(void (Zandrel::*PageSlice::*part)()) {
    const PageSlice* page = FindPage(tranghientai);
    if (page != nullptr && page->*part != nullptr) {
        (this->*(page->*part))();
    }
}

// --- Start-up -----------------------------------------------------------------

void Zandrel::StartUp() {
    dungham = CacHam();
    // The miner does not exist yet: the saved score and dynamite count wait
    // in diemsoluu and sophaoluu.
    LayDuLieuLuu();
    amhientai = kichthuocam;
    if (solansudung < kMostLaunches) {
        ++solansudung;
    }
    MeasureScreen();
    huquaman = std::make_unique<MHieuUngSangToi>(ktmanhinh, tile);
    BuildIntro();
    NapAmThanh();
    LoadStartImages();
    NapBangThongBao();
    BuildOutsideLinkButtons();
    // Still to come here, with the ad controller: scheduling the start
    // interstitial 0.5 seconds ahead (ShowInterStart). Until then none is.
}

void Zandrel::MeasureScreen() {
    int width = ScreenWidth();
    int height = ScreenHeight();
    if (width < height) {
        std::swap(width, height);
    }
    ktmanhinh = {kDesignWidth, kDesignHeight, static_cast<float>(width), static_cast<float>(height)};
    tile = {static_cast<float>(width) / kDesignWidth, static_cast<float>(height) / kDesignHeight};
}

// --- Entry points -------------------------------------------------------------

void Zandrel::InputStep() {
    if (huquaman == nullptr) {
        return;
    }
    if (huquaman->HieuUngVao()) {
        if (tranghientai != kIntroPage && bangthongbao != nullptr) {
            bangthongbao->CatchInput(chisolop, luachon, kichthuocam);
        }
        if (BackKeyPressed()) {
            pressEscape = true;
        }
        if (!DialogShown()) {
            RunPagePart(&PageSlice::input);
        }
    }
    CheckBanner();
}

void Zandrel::ActivityStep() {
    if (huquaman == nullptr) {
        return;
    }
    if (huquaman->HieuUngVao()) {
        if (tranghientai != kIntroPage && bangthongbao != nullptr) {
            bangthongbao->HoatDong();
        }
        if (pressEscape) {
            pressEscape = false;
            luachon = "rong";
            HandleBackKey();
        }
        if (!DialogShown()) {
            RunPagePart(&PageSlice::activity);
        }
    }
    huquaman->HieuUngRa(tranghientai, trangtruocdo);
    luachon = "null";
}

void Zandrel::DrawStep() {
    if (huquaman == nullptr) {
        return;
    }
    RunPagePart(&PageSlice::draw);
    if (tranghientai != kIntroPage && bangthongbao != nullptr) {
        bangthongbao->HienThi();
    }
    huquaman->HienThi();
}

bool Zandrel::DialogShown() const {
    return bangthongbao != nullptr && bangthongbao->htbangthongbao;
}

// --- The intro page -----------------------------------------------------------

void Zandrel::CatchInputGioiThieu() {
    if (gthgioithieu != nullptr) {
        gthgioithieu->CatchInput();
    }
}

void Zandrel::HoatDongGioiThieu() {
    if (gthgioithieu == nullptr || !gthgioithieu->HoatDong(kIntroSpeed, kIntroTime, kichthuocam)) {
        return;
    }
    NapCacBoKyTu();
    NapHinhAnh();
    NapNgonNgu();
    NapVatThe();
    tranghientai = kTitlePage;
    VeAnhChuPhienBan();
    VeAnhDiemTienTrinh();
    VeAnhSoPhaoNo();
    scdiemtientrinh = ScoreGoalText();
}

void Zandrel::HienThiGioiThieu() {
    if (gthgioithieu != nullptr) {
        gthgioithieu->HienThi();
    }
}

// --- The title page -----------------------------------------------------------

void Zandrel::CatchInputTrangDau() {
    // The title page's buttons and the policy button take their input first.
    if (blammoigame) {
        LamMoiTroChoi();
        blammoigame = false;
    }
    if (blaydulieu) {
        LayDuLieuLuu();
        blaydulieu = false;
    }
}

// --- The back key -------------------------------------------------------------

void Zandrel::HandleBackKey() {
    if (DialogShown()) {
        bangthongbao->TatBang();
        return;
    }
    RunPagePart(&PageSlice::backKey);
}

void Zandrel::BackKeyTrangDau() {
    luachon = "nutthoat";
}

void Zandrel::BackKeyTrangDiemCao() {
    tranghientai = kTitlePage;
}

void Zandrel::BackKeyTrangPhu() {
    ReturnToIdle(haquaylai);
    tranghientai = kTitlePage;
}

void Zandrel::BackKeyTrangMuaBan() {
    ReturnToIdle(hathoatvaluu);
    if (nvonglao != nullptr && nvonglao->diemso > diemkyluc) {
        diemkyluc = nvonglao->diemso;
    }
    tranghientai = kTitlePage;
}

void Zandrel::BackKeyTrangSanChoi() {
    if (chaykeoman < kOpeningBackKeyCut) {
        chaykeoman = kOpeningBackKeyCut;
    } else if (hienthithucdon == 1) {
        if (!InBlink(hachoimoi) && !InBlink(haluuvathoat) && !InBlink(hatieptucchoi)) {
            hienthithucdon = 0;
        }
    } else if (!InBlink(hadungchoi)) {
        hienthithucdon = 1;
    }
}

// --- Progress -----------------------------------------------------------------

void Zandrel::LamMoiTroChoi() {
    if (nvonglao != nullptr) {
        if (nvonglao->diemso > diemkyluc) {
            diemkyluc = nvonglao->diemso;
        }
        nvonglao->dphao = 0;
        nvonglao->diemso = kNewGameScore;
    }
    muctieu = 0;
    manchoi = 1;
    if (nvonglao != nullptr) {
        nvonglao->TrangThaiDau();
    }
}
