// The controller's text: the glyph sets, the fourteen bitmap-text renderers,
// the HUD text images with their change caches, and the rebuild of every text
// image at once.
#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "shell/NumberText.h"
#include "shell/RendererSlots.h"
#include "shell/ResourceCatalogue.h"
#include "shell/Zandrel.h"
#include "widgets/TPBoChu.h"
#include "widgets/TextColours.h"

namespace {

constexpr int kLetterSpacing = 1;
constexpr int kLineSpacing = 1;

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

// The frame and alignment of one HUD text image.
struct HudRequest {
    int slot;
    int frameWidth;   // pixels; 0 fits the text
    int frameHeight;  // pixels; 0 fits the text
    int canle;        // 1 left, 2 centre, 3 right
    int candong;      // 1 top, 2 middle
};
constexpr HudRequest kVersionRequest{kVersionSlot, 300, 30, kAlignRight, kAlignMiddle};
constexpr HudRequest kScoreGoalRequest{kScoreGoalSlot, 0, 0, kAlignLeft, kAlignTop};
constexpr HudRequest kLevelRequest{kLevelSlot, 50, 30, kAlignCentre, kAlignMiddle};
constexpr HudRequest kSecondsRequest{kSecondsSlot, 30, 30, kAlignCentre, kAlignMiddle};
constexpr HudRequest kDynamiteRequest{kDynamiteSlot, 30, 30, kAlignCentre, kAlignMiddle};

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
// it stays in it.
template <typename Attempt>
void Guarded(Attempt attempt) noexcept {
    try {
        attempt();
    } catch (...) {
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
}

const std::vector<Zandrel::TextureRef>& Zandrel::GlyphImages(BitmapFont font) const {
    for (const GlyphSet& set : kGlyphSets) {
        if (set.font == font) {
            return this->*set.images;
        }
    }
    return bkttahomas20none;
}

namespace {

// Composes `text` with `request` and `colour` into `image`, when the
// request's renderer exists.
void ComposeHud(std::vector<MChuoiKyTuAnh>& renderers, const HudRequest& request, std::string_view text,
                const Color& colour, Zandrel::TextureRef& image) {
    if (static_cast<std::size_t>(request.slot) >= renderers.size()) {
        return;
    }
    image = renderers[static_cast<std::size_t>(request.slot)].XuatAnhKyTu(
        text, request.frameWidth, request.frameHeight, kLetterSpacing, kLineSpacing, request.canle,
        request.candong, kTextBorder, kTextGround, colour);
}

}  // namespace

void Zandrel::VeAnhChuPhienBan() {
    ComposeHud(bokytu, kVersionRequest, phienbangame, kTextGold, achuphienban);
}

void Zandrel::VeAnhDiemTienTrinh() {
    if (nvonglao == nullptr) {
        return;
    }
    std::array<char, kScoreGoalCapacity> text;
    const Color colour = nvonglao->diemso >= muctieu ? kTextGold : kTextGreen;
    ComposeHud(bokytu, kScoreGoalRequest, WriteScoreGoal(nvonglao->diemso, muctieu, text), colour,
               adiemtientrinh);
}

void Zandrel::VeAnhDiemManChoi() {
    ComposeHud(bokytu, kLevelRequest, std::to_string(manchoi), kTextGold, adiemmanchoi);
}

void Zandrel::VeAnhThoGianChoi() {
    ComposeHud(bokytu, kSecondsRequest, std::to_string(thoigianchoi), SecondsLeftColour(thoigianchoi),
               athoigianchoi);
}

void Zandrel::VeAnhSoPhaoNo() {
    if (nvonglao == nullptr) {
        return;
    }
    ComposeHud(bokytu, kDynamiteRequest, std::to_string(nvonglao->dphao), kTextRed, asophaono);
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
    Guarded([&] {
        if (nvonglao != nullptr) {
            nvonglao->PhucHoiChuoiKyTu();
        }
    });
    Guarded([&] {
        if (bangthongbao != nullptr) {
            bangthongbao->KhoiPhucDiemMau();
        }
    });
    struct SlotImage {
        int slot;
        TextureRef Zandrel::*image;
    };
    static constexpr std::array<SlotImage, 10> kRepeated = {{
        {kVersionSlot, &Zandrel::achuphienban},
        {kItemInfoSlot, &Zandrel::anhthongtinvatpham},
        {kLevelSlot, &Zandrel::adiemmanchoi},
        {kSecondsSlot, &Zandrel::athoigianchoi},
        {kDynamiteSlot, &Zandrel::asophaono},
        {kSpeechSlot, &Zandrel::anhcauhoithoai},
        {kNoticeSlot, &Zandrel::anhchuthongbao},
        {kMoneySlot, &Zandrel::anhdiemsonhanvat},
        {kLevelLabelSlot, &Zandrel::anhsomanchoi},
        {kScoreGoalSlot, &Zandrel::adiemtientrinh},
    }};
    for (const SlotImage& entry : kRepeated) {
        Guarded([&] {
            if (static_cast<std::size_t>(entry.slot) < bokytu.size()) {
                Repeat(bokytu[static_cast<std::size_t>(entry.slot)], this->*entry.image);
            }
        });
    }
    Guarded([&] {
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
