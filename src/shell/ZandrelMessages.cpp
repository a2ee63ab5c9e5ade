// The controller's dialogs: the message box built with the buttons of the
// current language, the opening of a dialog with a composed title and body,
// and the two dialogs of the game (exit and rating) with their texts in both
// languages.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "platform/Rounding.h"
#include "shell/RendererSlots.h"
#include "shell/Zandrel.h"
#include "widgets/TextColours.h"
#include "widgets/TextRequest.h"

namespace {

// The message box: 20 design units of border on every side; within each
// language's four button images, confirm idle, cancel idle, confirm pressed,
// cancel pressed; the English four after the Vietnamese ones.
constexpr Rect kDialogBorder{20, 20, 20, 20};
constexpr std::size_t kEnglishButtons = 4;
constexpr std::size_t kVietnameseButtons = 0;
constexpr std::size_t kConfirmIdle = 0;
constexpr std::size_t kCancelIdle = 1;
constexpr std::size_t kConfirmPressed = 2;
constexpr std::size_t kCancelPressed = 3;

// Composing a dialog: the title's frame height, and where the body sits
// below it.
constexpr int kTitleHeight = 25;

// Placing a dialog (design units): the box is loaded at x 165 and slides to
// ((600 − width) / 2, (480 − (body height + 95)) / 2); the buttons sit 35
// below the body, confirm 150 and cancel 75 left of the right edge.
constexpr float kLoadX = 165;
constexpr int kCentringWidth = 600;
constexpr int kFrameAroundBody = 95;
constexpr int kButtonsBelowBody = 35;
constexpr int kConfirmFromRight = 150;
constexpr int kCancelFromRight = 75;
// Slide kinds 1 to 4 (in from the left, top, right or bottom), RandomInt's
// upper bound excluded, at 50 design units per step.
constexpr int kFirstSlideKind = 1;
constexpr int kSlideKindBound = 5;
constexpr int kSlideSpeed = 50;

// The two dialogs of the game; both ask a question and answer after closing.
struct Dialog {
    std::string_view code;
    int width;  // design units
    std::string_view englishTitle;
    std::string_view vietnameseTitle;
    std::string_view englishBody;
    std::string_view vietnameseBody;
};
constexpr Dialog kExitDialog{"btbthoat",
                             250,
                             "CONFIRM EXIT",
                             "THOÁT TRÒ CHƠI",
                             "Are you sure you want to exit?",
                             "Bạn có muốn thoát trò chơi này?"};
constexpr Dialog kRateDialog{
    "btbcddanhgiagame",
    300,
    "RATE THIS GAME",
    "ĐÁNH GIÁ TRÒ CHƠI",
    "You have to use this game at least 5 times, do you want to rate this game?",
    "Bạn đã sử dụng trò chơi này ít nhất 5 lần, bạn có muốn đánh giá trò chơi này không?",
};

// Opens `dialog` in the controller's language.
void OpenDialog(Zandrel& game, const Dialog& dialog) {
    const bool english = game.ngonngu == "english";
    game.BatThongBao(dialog.code, english ? dialog.englishTitle : dialog.vietnameseTitle,
                     english ? dialog.englishBody : dialog.vietnameseBody, true, false, dialog.width);
}

}  // namespace

void Zandrel::NapBangThongBao() {
    const std::size_t base = ngonngu == "english" ? kEnglishButtons : kVietnameseButtons;
    bangthongbao = std::make_unique<MBangThongBao>(nenbtb, kDialogBorder, nutbtb[base + kConfirmIdle],
                                                   nutbtb[base + kConfirmPressed], nutbtb[base + kCancelIdle],
                                                   nutbtb[base + kCancelPressed], amchon, ktmanhinh, tile);
}

void Zandrel::BatThongBao(std::string_view mabang, std::string_view tieude, std::string_view noidung,
                          bool laygiatri, bool kichhoatnhanh, int rongbang) {
    // An open dialog keeps its content: the request has no effect at all.
    if (bangthongbao == nullptr || DialogShown() ||
        bokytu.size() <= static_cast<std::size_t>(kDialogBodySlot)) {
        return;
    }
    ComposeText(bokytu, kDialogTitleSlot, tieude, {rongbang, kTitleHeight, kAlignLeft, kAlignTop}, kTextGold,
                anhtdbtb);
    ComposeText(bokytu, kDialogBodySlot, noidung, {rongbang, 0, kAlignLeft, kAlignTop}, kTextBlack, anhndbtb);
    dsanhbtb = {anhtdbtb, anhndbtb};
    const std::vector<Rect> places = {{0, 0, 0, 0}, {0, static_cast<float>(kTitleHeight), 0, 0}};

    const int bodyHeight = anhndbtb != nullptr ? anhndbtb->designHeight() : 0;
    if (rongbang == 0 && anhndbtb != nullptr) {
        rongbang = anhndbtb->designWidth();
    }
    const float y =
        (static_cast<float>(kDesignHeight) - static_cast<float>(bodyHeight + kFrameAroundBody)) / 2;
    const float buttonsY = static_cast<float>(bodyHeight + kButtonsBelowBody);
    bangthongbao->NapNoiDung({kLoadX, y}, {anhtdbtb, anhndbtb}, places,
                             {static_cast<float>(rongbang - kConfirmFromRight), buttonsY},
                             {static_cast<float>(rongbang - kCancelFromRight), buttonsY}, laygiatri);
    const Point target{static_cast<float>(TruncDiv(kCentringWidth - rongbang, 2)), y};
    bangthongbao->BatBang(mabang, target, chisolop, RandomInt(kFirstSlideKind, kSlideKindBound), kSlideSpeed,
                          kichhoatnhanh);
}

void Zandrel::ThongBaoDanhGia() {
    nhacquangcao = 0;
    OpenDialog(*this, kRateDialog);
}

void Zandrel::OpenExitDialog() {
    OpenDialog(*this, kExitDialog);
}
