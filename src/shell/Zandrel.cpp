// The controller's core cycle: start-up, the three per-frame entry points and
// their page dispatch, the back key and the new-game reset.

#include "shell/Zandrel.h"

#include <utility>

#include "platform/Platform.h"
#include "shell/AdRequests.h"
#include "shell/PageButtons.h"

namespace {

// The intro runs its frame ticks every 2 activity steps and lasts at least
// 30 ticks beyond its wait.
constexpr int kIntroSpeed = 2;
constexpr int kIntroTime = 30;

// The start interstitial is asked for this long after start-up, in seconds.
constexpr float kStartInterstitialDelay = 0.5f;

// The launch count stops here.
constexpr int kMostLaunches = 9;

// Score the miner starts a new game with.
constexpr double kNewGameScore = 500;

// The play page's opening counter: from this value on, the back key opens
// or closes the in-play menu; below it, the key cuts the opening short.
constexpr int kOpeningBackKeyCut = 200;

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
         nullptr, nullptr},
        {kTitlePage, &Zandrel::CatchInputTrangDau, &Zandrel::HoatDongTrangDau, &Zandrel::HienThiTrangDau,
         &Zandrel::BackKeyTrangDau, nullptr},
        {kSettingsPage, &Zandrel::CatchInputTrangCaiDat, &Zandrel::HoatDongTrangCaiDat,
         &Zandrel::HienThiTrangCaiDat, &Zandrel::BackKeyTrangPhu, nullptr},
        {kHelpPage, &Zandrel::CatchInputTrangTroGiup, &Zandrel::HoatDongTrangTroGiup,
         &Zandrel::HienThiTrangTroGiup, &Zandrel::BackKeyTrangPhu, nullptr},
        {kHighScorePage, nullptr, &Zandrel::HoatDongBangThongBao, &Zandrel::HienThiBangThongBao,
         &Zandrel::BackKeyTrangDiemCao, &Zandrel::EndHighScoreNotice},
        {kShopPage, &Zandrel::CatchInputMuaBan, &Zandrel::HoatDongMuaBan, &Zandrel::HienThiMuaBan,
         &Zandrel::BackKeyTrangMuaBan, nullptr},
        {kGoalPage, nullptr, &Zandrel::HoatDongBangThongBao, &Zandrel::HienThiBangThongBao, nullptr,
         &Zandrel::EndGoalNotice},
        {kPlayPage, &Zandrel::CatchInputSanChoi, &Zandrel::HoatDongSanChoi, &Zandrel::HienThiSanChoi,
         &Zandrel::BackKeyTrangSanChoi, nullptr},
        {kLevelWonPage, nullptr, &Zandrel::HoatDongBangThongBao, &Zandrel::HienThiBangThongBao, nullptr,
         &Zandrel::EndWonNotice},
        {kLevelLostPage, nullptr, &Zandrel::HoatDongBangThongBao, &Zandrel::HienThiBangThongBao, nullptr,
         &Zandrel::EndLostNotice},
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
    // The helper is built afresh; the outside addresses configured on it
    // before start-up stay.
    CacHam configured = std::move(dungham);
    dungham = CacHam();
    dungham.storeAddressPrefix = std::move(configured.storeAddressPrefix);
    dungham.privacyPolicyAddress = std::move(configured.privacyPolicyAddress);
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
    nextStartLoad = 0;
    if (!loadDuringIntro) {
        RunStartLoadsUpTo(kStartUpLoads);
    }
    if (AdRequests::instance != nullptr) {
        ScheduleCall(this, "ShowInterStart", kStartInterstitialDelay, [this] { ShowInterStart(); });
    }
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
        // A key that stands for a tap makes that tap for this step's input.
        const std::optional<Point> keyTap = TakeKeys();
        if (keyTap) {
            BeginStandInPress(*keyTap);
        }
        if (tranghientai != kIntroPage && bangthongbao != nullptr) {
            bangthongbao->CatchInput(chisolop, luachon, kichthuocam);
        }
        if (BackKeyPressed()) {
            pressEscape = true;
        }
        if (!DialogShown()) {
            RunPagePart(&PageSlice::input);
        }
        if (keyTap) {
            EndStandInPress();
        }
    }
    CheckBanner();
}

void Zandrel::ActivityStep() {
    if (huquaman == nullptr) {
        return;
    }
    KeepPreviousStep();
    // Once the fade has switched over to the next page, the intro is never
    // drawn again.
    if (tranghientai != kIntroPage) {
        ReleaseIntroPictures();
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
    if (!DialogShown()) {
        DrawFocus();
    }
    if (tranghientai != kIntroPage && bangthongbao != nullptr) {
        bangthongbao->HienThi();
    }
    if (DialogShown()) {
        // The highlight goes with the dialog's buttons as the board slides.
        DrawShifted(bangthongbao->DrawnShift(), [this] { DrawFocus(); });
    }
    huquaman->HienThi();
}

void Zandrel::KeepPreviousStep() {
    previous = {chaythongbao, chaykeoman};
    if (nvonglao != nullptr) {
        nvonglao->KeepPreviousStep();
    }
    for (const auto& vatthe : mangvatthe) {
        vatthe->KeepPreviousStep();
    }
    if (bangthongbao != nullptr) {
        bangthongbao->KeepPreviousStep();
    }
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

const std::array<void (Zandrel::*)(), 8> Zandrel::kStartLoads = {
    &Zandrel::LoadIntroFrames, &Zandrel::NapAmThanh, &Zandrel::LoadStartImages, &Zandrel::BuildDialogAndLinks,
    &Zandrel::NapCacBoKyTu,    &Zandrel::NapHinhAnh, &Zandrel::NapNgonNgu,      &Zandrel::NapVatThe,
};

void Zandrel::RunNextStartLoad() {
    if (nextStartLoad < kStartLoads.size()) {
        (this->*kStartLoads[nextStartLoad++])();
    }
}

void Zandrel::RunStartLoadsUpTo(std::size_t end) {
    while (nextStartLoad < std::min(end, kStartLoads.size())) {
        RunNextStartLoad();
    }
}

void Zandrel::ReleaseIntroPictures() {
    if (gthgioithieu == nullptr || gthgioithieu->anhnen == nullptr) {
        return;
    }
    gthgioithieu->manganh.assign(gthgioithieu->manganh.size(), nullptr);
    gthgioithieu->anhhienthi = nullptr;
    gthgioithieu->anhnen = nullptr;
}

void Zandrel::HoatDongGioiThieu() {
    if (loadDuringIntro) {
        RunNextStartLoad();
    }
    if (gthgioithieu == nullptr) {
        return;
    }
    if (!gthgioithieu->HoatDong(kIntroSpeed, kIntroTime, kichthuocam)) {
        // The intro runs through its pictures once: those behind the one
        // shown are not drawn again.
        for (int frame = 0; frame < gthgioithieu->hoatcanh && frame < gthgioithieu->tongsoanh; ++frame) {
            gthgioithieu->manganh[static_cast<std::size_t>(frame)] = nullptr;
        }
        return;
    }
    // The loaders of the intro's end: whatever the intro's steps left.
    RunStartLoadsUpTo(kStartLoads.size());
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
    LeaveShopForTitle();
}

void Zandrel::BackKeyTrangSanChoi() {
    if (chaykeoman < kOpeningBackKeyCut) {
        // A cut: the view is at once where the cut puts it.
        chaykeoman = kOpeningBackKeyCut;
        previous.chaykeoman = chaykeoman;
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
