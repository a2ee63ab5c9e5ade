// The title page "trangdau": the policy button, the deferred reset and load,
// and the five blinking menu buttons that lead to the shop, the high-score
// page, the settings, the help and the exit (or, once due, the rate prompt).

#include <array>
#include <string_view>

#include "platform/Platform.h"
#include "shell/PageButtons.h"
#include "shell/PageNames.h"
#include "shell/Zandrel.h"

namespace {

// The five menu buttons in the order of their input, activity and drawing.
constexpr std::array<Zandrel::Button Zandrel::*, 5> kTitleMenu = {
    &Zandrel::hachoi, &Zandrel::hadiemcao, &Zandrel::hacaidat, &Zandrel::hatrogiup, &Zandrel::hathoat,
};

// The menu buttons that held one tap when the step began.
using MenuSelection = std::array<bool, kTitleMenu.size()>;
MenuSelection SelectedMenuButtons(const Zandrel& game) {
    MenuSelection selected{};
    for (std::size_t b = 0; b < kTitleMenu.size(); ++b) {
        selected[b] = InBlink(game.*kTitleMenu[b]);
    }
    return selected;
}

// Whether a menu button other than number `self` is selected: it was when
// the step began, or it became so earlier in the step. The first keeps a
// press on another menu button from taking over from a blinking one that
// comes earlier in the order (the blinking one is cancelled by the press, and
// the other ignores it).
bool OtherMenuButtonSelected(const Zandrel& game, const MenuSelection& atStart, std::size_t self) {
    for (std::size_t other = 0; other < kTitleMenu.size(); ++other) {
        if (other != self && (atStart[other] || InBlink(game.*kTitleMenu[other]))) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Zandrel::CatchInputTrangDau() {
    CatchInputShareGames();
    if (blammoigame) {
        LamMoiTroChoi();
        blammoigame = false;
    }
    if (blaydulieu) {
        LayDuLieuLuu();
        blaydulieu = false;
    }
    // One button at a time: while one is selected, the others take no press.
    const MenuSelection atStart = SelectedMenuButtons(*this);
    for (std::size_t b = 0; b < kTitleMenu.size(); ++b) {
        const Button& button = this->*kTitleMenu[b];
        if (button != nullptr && !OtherMenuButtonSelected(*this, atStart, b)) {
            button->CatchInputNhapNhay(kOneTapFires, kichthuocam);
        }
    }
}

void Zandrel::HoatDongTrangDau() {
    HoatDongShareGames();
    const MenuSelection atStart = SelectedMenuButtons(*this);
    for (std::size_t b = 0; b < kTitleMenu.size(); ++b) {
        const Button& button = this->*kTitleMenu[b];
        if (button != nullptr && !OtherMenuButtonSelected(*this, atStart, b)) {
            button->HoatDongNhapNhay(luachon, kichthuocam);
        }
    }
    struct Choice {
        std::string_view name;
        void (*act)(Zandrel&);
    };
    static constexpr Choice kChoices[] = {
        {"nutchoi",
         [](Zandrel& game) {
             game.NapVatPham();
             game.tranghientai = kShopPage;
         }},
        {"nutdiemcao", [](Zandrel& game) { game.OpenNotice(kHighScorePage); }},
        {"nutcaidat", [](Zandrel& game) { game.tranghientai = kSettingsPage; }},
        {"nuttrogiup", [](Zandrel& game) { game.tranghientai = kHelpPage; }},
        {"nutthoat", [](Zandrel& game) { game.AskToExit(); }},
        {"btbcddanhgiagame-1", [](Zandrel& game) { game.dungham.RateGame(); }},
        {"btbthoat-1",
         [](Zandrel& game) {
             game.LuuTruDuLieu(game.nhacquangcao);
             QuitApp();
         }},
    };
    for (const Choice& choice : kChoices) {
        if (luachon == choice.name) {
            choice.act(*this);
            break;
        }
    }
    luachon = "rong";
}

void Zandrel::HienThiTrangDau() {
    DrawPlain(hanendau);
    DrawPlain(hatengame);
    for (Button Zandrel::*button : kTitleMenu) {
        DrawBlinking(this->*button);
    }
    HienThiShareGames();
}

bool Zandrel::RateButtonShown() const {
    return mang && solansudung >= solandungdenhac;
}

bool Zandrel::RatePromptDue() const {
    return RateButtonShown() && nhacquangcao == 1;
}

void Zandrel::AskToExit() {
    if (RatePromptDue()) {
        ThongBaoDanhGia();
    } else {
        OpenExitDialog();
    }
}
