// The settings page "trangcaidat": the back button, the two language buttons,
// the rate button once the game has been launched often enough, and the
// volume bar of eleven slots with its marker. The volume and the language
// stay in memory until the next save (entering the shop, or the exit dialog).

#include <array>
#include <string_view>

#include "platform/Platform.h"
#include "shell/PageButtons.h"
#include "shell/PageNames.h"
#include "shell/VolumeBar.h"
#include "shell/Zandrel.h"

namespace {

// The volume of each slot: "0." and the slot's digit, and exactly 1 for the last.
constexpr std::array<float, kVolumeSlotCount> kSlotVolumes = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f,
                                                              0.6f, 0.7f, 0.8f, 0.9f, 1.0f};

}  // namespace

void Zandrel::CatchInputTrangCaiDat() {
    if (haquaylai != nullptr) {
        haquaylai->CatchInputNhapNhay(kOneTapFires, kichthuocam);
    }
    for (Button Zandrel::*language : {&Zandrel::hachuenglish, &Zandrel::hachutiengviet}) {
        if (this->*language != nullptr) {
            (this->*language)->KichChonThuong(luachon, kichthuocam);
        }
    }
    if (RateButtonShown() && hadanhgia != nullptr) {
        hadanhgia->KichChonThuong(luachon, kichthuocam);
    }
    if (PointerPressed()) {
        PickVolume();
        // Every press puts the marker on the slot of the volume in force,
        // whether or not it landed on the bar.
        PlaceSoundMarker();
    }
}

void Zandrel::PickVolume() {
    const Point pointer = PointerPosition();
    const float top = static_cast<float>(ScreenHeight()) - pointer.y;
    if (!(top > kVolumeBarTop * tile.y && top < kVolumeBarBottom * tile.y)) {
        return;
    }
    for (std::size_t slot = 0; slot < kSlotVolumes.size(); ++slot) {
        const int left = kVolumeBarLeft + kVolumeSlotWidth * static_cast<int>(slot);
        if (pointer.x > left * tile.x && pointer.x < (left + kVolumeSlotWidth) * tile.x) {
            const float volume = kSlotVolumes[slot];
            kichthuocam = volume;
            amhientai = volume;
            PlaySound(amchon, volume);
            return;
        }
    }
}

void Zandrel::HoatDongTrangCaiDat() {
    if (haquaylai != nullptr) {
        haquaylai->HoatDongNhapNhay(luachon, kichthuocam);
    }
    struct Choice {
        std::string_view name;
        void (*act)(Zandrel&);
    };
    static constexpr Choice kChoices[] = {
        {"anhchuenglish", [](Zandrel& game) { game.ChooseLanguage("english"); }},
        {"anhchutiengviet", [](Zandrel& game) { game.ChooseLanguage("tiengviet"); }},
        {"nutdanhgia", [](Zandrel& game) { game.ThongBaoDanhGia(); }},
        {"btbcddanhgiagame-1", [](Zandrel& game) { game.dungham.RateGame(); }},
        {"anhquaylai", [](Zandrel& game) { game.tranghientai = kTitlePage; }},
    };
    for (const Choice& choice : kChoices) {
        if (luachon == choice.name) {
            choice.act(*this);
            break;
        }
    }
    luachon = "rong";
}

void Zandrel::ChooseLanguage(std::string_view language) {
    ngonngu = language;
    // The language loader rebuilds the language buttons, the title-menu
    // pictures and the tick beside the chosen language; the message box is
    // built again with the buttons of the new language. Choosing the language
    // already in force rebuilds them all the same.
    NapNgonNgu();
    NapBangThongBao();
}

void Zandrel::HienThiTrangCaiDat() {
    DrawPlain(hanencaidat);
    DrawPlain(haamthanh);
    DrawPlain(hathanhamthanh);
    DrawPlain(hatroamthanh);
    DrawBlinking(hachuenglish);
    DrawBlinking(hachutiengviet);
    DrawPlain(hadautich);
    DrawBlinking(haquaylai);
    if (RateButtonShown()) {
        DrawPlain(hadanhgia);
    }
}
