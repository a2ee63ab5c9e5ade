// The notice board of the high-score, goal, won and lost pages: a board with a
// two-line text slides down from above the screen, waits, and then the page's
// notice action (a column of the page table) runs, once, on the page's 88th
// activity step. The code that asks for one of these pages opens its notice
// first, through OpenNotice.

#include <array>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "shell/NumberText.h"
#include "shell/PageButtons.h"
#include "shell/PageNames.h"
#include "shell/RendererSlots.h"
#include "shell/Zandrel.h"
#include "widgets/TextColours.h"
#include "widgets/TextRequest.h"

namespace {

// The notice text's frame, pixels, with the text centred both ways.
constexpr TextRequest kNoticeRequest{500, 166, kAlignCentre, kAlignMiddle};

// The board's slide and wait, in design units and activity steps: it sits at
// x 174, starts above the screen, slides down by 10 per step from y -370 to
// y 0, then waits 50 steps.
constexpr int kBoardX = 174;
constexpr int kBoardHiddenY = -380;
constexpr int kSlideEnd = 380;
constexpr int kSlideStep = 10;
constexpr int kSlideToBoardY = -370;
constexpr int kWaitEnd = 50;
// The text is drawn this far from the board's slide position: at the end of
// the slide it sits at (70, 150), inside the board.
constexpr int kTextX = 70;
constexpr int kSlideToTextY = -230;

// Which numbers the second line of a notice shows.
enum class NoticeNumbers {
    HighScore,    // "$" and the high score, grouped
    Goal,         // "$" and the goal, grouped
    ScoreOfGoal,  // the miner's score "/" the goal, plain
};

// The notice of each notice page: its title in both languages, its numbers
// and the colour of its text.
struct NoticeText {
    std::string_view page;
    std::string Zandrel::*english;
    std::string Zandrel::*vietnamese;
    NoticeNumbers numbers;
    Color colour;
};
constexpr std::array<NoticeText, 4> kNoticeTexts = {{
    {kHighScorePage, &Zandrel::tenthongbaota1, &Zandrel::tenthongbaotv1, NoticeNumbers::HighScore,
     kTextGreen},
    {kGoalPage, &Zandrel::tenthongbaota2, &Zandrel::tenthongbaotv2, NoticeNumbers::Goal, kTextGreen},
    {kLevelWonPage, &Zandrel::tenthongbaota3, &Zandrel::tenthongbaotv3, NoticeNumbers::ScoreOfGoal,
     kTextGreen},
    {kLevelLostPage, &Zandrel::tenthongbaota4, &Zandrel::tenthongbaotv4, NoticeNumbers::ScoreOfGoal,
     kTextWhite},
}};

const NoticeText* FindNoticeText(std::string_view page) {
    for (const NoticeText& notice : kNoticeTexts) {
        if (notice.page == page) {
            return &notice;
        }
    }
    return nullptr;
}

}  // namespace

void Zandrel::OpenNotice(std::string_view page) {
    const NoticeText* notice = FindNoticeText(page);
    if (notice == nullptr) {
        return;
    }
    std::string text = ngonngu == "english" ? this->*notice->english : this->*notice->vietnamese;
    switch (notice->numbers) {
        case NoticeNumbers::HighScore:
            text += "|$" + ChuanHoaDiemSo(diemkyluc);
            break;
        case NoticeNumbers::Goal:
            text += "|$" + ChuanHoaDiemSo(muctieu);
            break;
        case NoticeNumbers::ScoreOfGoal:
            text += "|" + NumberText(nvonglao != nullptr ? nvonglao->diemso : 0) + "/" + NumberText(muctieu);
            break;
    }
    noidungthongbao = std::move(text);
    ComposeText(bokytu, kNoticeSlot, noidungthongbao, kNoticeRequest, notice->colour, anhchuthongbao);
    LamMoiBangThongBao();
    tranghientai = page;
}

void Zandrel::LamMoiBangThongBao() {
    chaythongbao = 0;
    previous.chaythongbao = chaythongbao;
    chaychodoi = 0;
    if (habangthongbao != nullptr) {
        habangthongbao->DichChuyen(kBoardX, kBoardHiddenY, tile.x, tile.y);
    }
}

void Zandrel::HoatDongBangThongBao() {
    if (chaythongbao < kSlideEnd) {
        if (chaythongbao == 0) {
            PlaySound(ammuctieu, kichthuocam);
        }
        if (habangthongbao != nullptr) {
            habangthongbao->DichChuyen(kBoardX, chaythongbao + kSlideToBoardY, tile.x, tile.y);
        }
        chaythongbao += kSlideStep;
    } else {
        ++chaychodoi;
    }
    if (chaychodoi == kWaitEnd) {
        RunPagePart(&PageSlice::noticeAction);
    }
}

void Zandrel::HienThiBangThongBao() {
    DrawPlain(hanencaidat);
    // The board and its text follow the slide counter: between two steps
    // both are drawn where the counter is blended to.
    const float slid =
        BlendOffset(static_cast<float>(previous.chaythongbao), static_cast<float>(chaythongbao), StepBlend());
    DrawShifted({0, slid * tile.y}, [this] {
        DrawPlain(habangthongbao);
        if (anhchuthongbao != nullptr) {
            DrawTexture(dungham.BoHinhAnh(kTextX, static_cast<float>(chaythongbao + kSlideToTextY),
                                          static_cast<float>(anhchuthongbao->designWidth()),
                                          static_cast<float>(anhchuthongbao->designHeight()), tile.x, tile.y),
                        anhchuthongbao);
        }
    });
}

void Zandrel::EndHighScoreNotice() {
    tranghientai = kTitlePage;
}
