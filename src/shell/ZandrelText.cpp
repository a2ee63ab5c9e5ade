// The controller's text: the glyph sets, the fourteen bitmap-text renderers,
// the HUD text images with their change caches, and the rebuild of every text
// image at once.
#include <array>
#include <exception>
#include <limits>
#include <string>
#include <string_view>

#include "catalogue/ResourceCatalogue.h"
#include "platform/Platform.h"
#include "shell/NumberText.h"
#include "shell/RendererSlots.h"
#include "shell/Zandrel.h"
#include "widgets/TPBoChu.h"
#include "widgets/TextColours.h"
#include "widgets/TextRequest.h"

namespace {

// The glyph sets in loading order: the four loads of one member number come
// together, in this font order.
struct GlyphSet {
    BitmapFont font;
    ImageId series;
    std::vector<Zandrel::TextureRef> Zandrel::*images;
};
constexpr std::array<GlyphSet, 4> kGlyphSets = {{
    {BitmapFont::TahomaS20None, ImageId::BKTTahomaS20None, &Zandrel::bkttahomas20none},
    {BitmapFont::TahomaS24Black, ImageId::BKTTahomaS24Black, &Zandrel::bkttahomas24black},
    {BitmapFont::TahomaS30None, ImageId::BKTTahomaS30None, &Zandrel::bkttahomas30none},
    {BitmapFont::TahomaS40Black, ImageId::BKTTahomaS40Black, &Zandrel::bkttahomas40black},
}};

// The font of each renderer slot (RendererSlots.h), in slot order.
using RendererBuilder = MChuoiKyTuAnh (TPBoChu::*)() const;
constexpr std::array<RendererBuilder, kRendererSlotCount> kRendererSlots = {{
    &TPBoChu::BKTTahomaS24Black,  // 0: version line
    &TPBoChu::BKTTahomaS24Black,  // 1: item description in the shop
    &TPBoChu::BKTTahomaS24Black,  // 2: the miner's reward names
    &TPBoChu::BKTTahomaS24Black,  // 3: level number
    &TPBoChu::BKTTahomaS24Black,  // 4: seconds left
    &TPBoChu::BKTTahomaS24Black,  // 5: dynamite count
    &TPBoChu::BKTTahomaS30None,   // 6: shopkeeper's speech
    &TPBoChu::BKTTahomaS40Black,  // 7: notice-board text
    &TPBoChu::BKTTahomaS40Black,  // 8: money in the shop
    &TPBoChu::BKTTahomaS40Black,  // 9: level label in the shop
    &TPBoChu::BKTTahomaS40Black,  // 10: score and goal
    &TPBoChu::BKTTahomaS40Black,  // 11: the miner's value labels
    &TPBoChu::BKTTahomaS24Black,  // 12: dialog title
    &TPBoChu::BKTTahomaS20None,   // 13: dialog body
}};

// The frames and alignments of the HUD text images.
constexpr TextRequest kVersionRequest{300, 30, kAlignRight, kAlignMiddle};
constexpr TextRequest kScoreGoalRequest = kFittedText;
constexpr TextRequest kLevelRequest{50, 30, kAlignCentre, kAlignMiddle};
constexpr TextRequest kSecondsRequest{30, 30, kAlignCentre, kAlignMiddle};
constexpr TextRequest kDynamiteRequest{30, 30, kAlignCentre, kAlignMiddle};

// Colour of the seconds left: the first row whose lower bound t reaches.
struct SecondsColour {
    int from;
    Color colour;
};
constexpr std::array<SecondsColour, 4> kSecondsColours = {{
    {61, kTextGreen},
    {41, kTextWhite},
    {11, kTextGold},
    {std::numeric_limits<int>::min(), kTextRed},
}};

Color SecondsLeftColour(int seconds) {
    for (const SecondsColour& row : kSecondsColours) {
        if (seconds >= row.from) {
            return row.colour;
        }
    }
    return kTextRed;
}

// The score-and-goal image is drawn at its own width, up to this many design units.
constexpr int kScoreGoalWidestDraw = 155;

// Room for "score/goal".
constexpr int kScoreGoalCapacity = 2 * kNumberTextCapacity + 1;

// Writes the score-and-goal string into `text` and answers it.
std::string_view WriteScoreGoal(double score, double goal, std::array<char, kScoreGoalCapacity>& text) {
    char* const last = text.data() + text.size();
    char* end = WriteNumberText(score, text.data(), last);
    *end++ = '/';
    end = WriteNumberText(goal, end, last);
    return {text.data(), static_cast<std::size_t>(end - text.data())};
}

// Runs one attempt of the rebuild of every text image; whatever goes wrong in
// it stays in it (the other attempts still run), and is logged as an error
// naming the attempt.
template <typename Attempt>
void Guarded(std::string_view what, Attempt attempt) noexcept {
    try {
        attempt();
    } catch (const std::exception& failure) {
        LogError("text rebuild of " + std::string(what) + " failed: " + failure.what());
    } catch (...) {
        LogError("text rebuild of " + std::string(what) + " failed");
    }
}

// Repeats the last request of `renderer` into `image`; an attempt with nothing
// to repeat leaves the image as it is.
void Repeat(MChuoiKyTuAnh& renderer, Zandrel::TextureRef& image) {
    if (Zandrel::TextureRef repeated = renderer.KhoiPhuc()) {
        image = std::move(repeated);
    }
}

}  // namespace

void Zandrel::NapCacBoKyTu() {
    for (const GlyphSet& set : kGlyphSets) {
        std::vector<TextureRef>& images = this->*set.images;
        if (images.size() < static_cast<std::size_t>(kGlyphCount)) {
            images.resize(kGlyphCount);
        }
    }
    for (int n = 1; n <= kGlyphCount; ++n) {
        for (const GlyphSet& set : kGlyphSets) {
            (this->*set.images)[static_cast<std::size_t>(n - 1)] =
                LoadTexture(ResourceCatalogue::MemberPath(set.series, n));
        }
    }
    laybochu = std::make_unique<TPBoChu>(*this);
    bokytu.clear();
    bokytu.reserve(kRendererSlots.size());
    for (const RendererBuilder builder : kRendererSlots) {
        bokytu.push_back((laybochu.get()->*builder)());
    }
    bokytu[kSecondsSlot].reuseTexture = true;  // recomposed every second of play
}

const std::vector<Zandrel::TextureRef>& Zandrel::GlyphImages(BitmapFont font) const {
    for (const GlyphSet& set : kGlyphSets) {
        if (set.font == font) {
            return this->*set.images;
        }
    }
    return bkttahomas20none;
}

void Zandrel::VeAnhChuPhienBan() {
    ComposeText(bokytu, kVersionSlot, phienbangame, kVersionRequest, kTextGold, achuphienban);
}

void Zandrel::VeAnhDiemTienTrinh() {
    if (nvonglao == nullptr) {
        return;
    }
    std::array<char, kScoreGoalCapacity> text;
    const Color colour = nvonglao->diemso >= muctieu ? kTextGold : kTextGreen;
    ComposeText(bokytu, kScoreGoalSlot, WriteScoreGoal(nvonglao->diemso, muctieu, text), kScoreGoalRequest,
                colour, adiemtientrinh);
}

void Zandrel::VeAnhDiemManChoi() {
    ComposeText(bokytu, kLevelSlot, std::to_string(manchoi), kLevelRequest, kTextGold, adiemmanchoi);
}

void Zandrel::VeAnhThoGianChoi() {
    ComposeText(bokytu, kSecondsSlot, std::to_string(thoigianchoi), kSecondsRequest,
                SecondsLeftColour(thoigianchoi), athoigianchoi);
}

void Zandrel::VeAnhSoPhaoNo() {
    if (nvonglao == nullptr) {
        return;
    }
    ComposeText(bokytu, kDynamiteSlot, std::to_string(nvonglao->dphao), kDynamiteRequest, kTextRed,
                asophaono);
}

std::string Zandrel::ScoreGoalText() const {
    if (nvonglao == nullptr) {
        return {};
    }
    std::array<char, kScoreGoalCapacity> text;
    return std::string(WriteScoreGoal(nvonglao->diemso, muctieu, text));
}

void Zandrel::RefreshChangedHudText() {
    if (nvonglao == nullptr) {
        return;
    }
    std::array<char, kScoreGoalCapacity> text;
    const std::string_view scoreGoal = WriteScoreGoal(nvonglao->diemso, muctieu, text);
    if (scoreGoal != scdiemtientrinh) {
        scdiemtientrinh.assign(scoreGoal);
        VeAnhDiemTienTrinh();
    }
    if (nvonglao->dphao != scsophao) {
        VeAnhSoPhaoNo();
        scsophao = nvonglao->dphao;
    }
}

int Zandrel::ScoreGoalDrawWidth() const {
    if (adiemtientrinh == nullptr) {
        return 0;
    }
    const int width = adiemtientrinh->designWidth();
    return width < kScoreGoalWidestDraw + 1 ? width : kScoreGoalWidestDraw;
}

void Zandrel::NapLaiAnhChuoiKyTu() {
    Guarded("the miner's label", [&] {
        if (nvonglao != nullptr) {
            nvonglao->PhucHoiChuoiKyTu();
        }
    });
    Guarded("the message box", [&] {
        if (bangthongbao != nullptr) {
            bangthongbao->KhoiPhucDiemMau();
        }
    });
    struct SlotImage {
        int slot;
        TextureRef Zandrel::*image;
        std::string_view name;
    };
    static constexpr std::array<SlotImage, 10> kRepeated = {{
        {kVersionSlot, &Zandrel::achuphienban, "achuphienban"},
        {kItemInfoSlot, &Zandrel::anhthongtinvatpham, "anhthongtinvatpham"},
        {kLevelSlot, &Zandrel::adiemmanchoi, "adiemmanchoi"},
        {kSecondsSlot, &Zandrel::athoigianchoi, "athoigianchoi"},
        {kDynamiteSlot, &Zandrel::asophaono, "asophaono"},
        {kSpeechSlot, &Zandrel::anhcauhoithoai, "anhcauhoithoai"},
        {kNoticeSlot, &Zandrel::anhchuthongbao, "anhchuthongbao"},
        {kMoneySlot, &Zandrel::anhdiemsonhanvat, "anhdiemsonhanvat"},
        {kLevelLabelSlot, &Zandrel::anhsomanchoi, "anhsomanchoi"},
        {kScoreGoalSlot, &Zandrel::adiemtientrinh, "adiemtientrinh"},
    }};
    for (const SlotImage& entry : kRepeated) {
        Guarded(entry.name, [&] {
            if (static_cast<std::size_t>(entry.slot) < bokytu.size()) {
                Repeat(bokytu[static_cast<std::size_t>(entry.slot)], this->*entry.image);
            }
        });
    }
    Guarded("the dialog", [&] {
        if (static_cast<std::size_t>(kDialogBodySlot) >= bokytu.size()) {
            return;
        }
        TextureRef title = bokytu[kDialogTitleSlot].KhoiPhuc();
        TextureRef body = bokytu[kDialogBodySlot].KhoiPhuc();
        if (title == nullptr || body == nullptr) {
            return;
        }
        anhtdbtb = std::move(title);
        anhndbtb = std::move(body);
        dsanhbtb[0] = anhtdbtb;
        dsanhbtb[1] = anhndbtb;
    });
}
