// The help page "trangtrogiup": the full-screen help picture of the current
// language over the settings background, the back button and the version line.

#include "platform/Platform.h"
#include "shell/PageButtons.h"
#include "shell/PageNames.h"
#include "shell/Zandrel.h"

namespace {

// The version line's place, design units.
constexpr int kVersionX = 320;
constexpr int kVersionY = 430;
constexpr int kVersionWidth = 300;
constexpr int kVersionHeight = 30;

}  // namespace

void Zandrel::CatchInputTrangTroGiup() {
    if (haquaylai != nullptr) {
        haquaylai->CatchInputNhapNhay(kOneTapFires, kichthuocam);
    }
}

void Zandrel::HoatDongTrangTroGiup() {
    if (haquaylai != nullptr) {
        haquaylai->HoatDongNhapNhay(luachon, kichthuocam);
    }
    if (luachon == "anhquaylai") {
        tranghientai = kTitlePage;
    }
    luachon = "rong";
}

void Zandrel::HienThiTrangTroGiup() {
    DrawPlain(hanencaidat);
    DrawPlain(ngonngu == "english" ? hatrogiupchoie : hatrogiupchoiv);
    DrawBlinking(haquaylai);
    if (achuphienban != nullptr) {
        DrawTexture(dungham.BoHinhAnh(kVersionX, kVersionY, kVersionWidth, kVersionHeight, tile.x, tile.y),
                    achuphienban);
    }
}
