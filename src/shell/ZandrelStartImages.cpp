// What the controller loads and builds at start-up, before the intro runs:
// the intro itself; the dialog, tick, language, title-menu and in-play option
// images that wait for the loaders run when the intro ends; and the
// outside-link buttons.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/ResourceCatalogue.h"
#include "platform/Platform.h"
#include "shell/Zandrel.h"

namespace {

using RC = ResourceCatalogue;

// The eight message-box button images, by slot.
constexpr std::array<ImageId, 8> kDialogButtons = {ImageId::NBTDuoc, ImageId::NBTHuy,   ImageId::NKHDuoc,
                                                   ImageId::NKHHuy,  ImageId::NBTOK,    ImageId::NBTCancel,
                                                   ImageId::NKHOK,   ImageId::NKHCancel};

// The two-image language series: member 1 English into slot 0, member 2
// Vietnamese into slot 1.
struct LanguagePair {
    std::array<Zandrel::TextureRef, 2> Zandrel::*field;
    ImageId series;
};
constexpr LanguagePair kLanguagePairs[] = {
    {&Zandrel::czandrel, ImageId::CZandrel},     {&Zandrel::cdanhgia, ImageId::CDanhGia},
    {&Zandrel::ccuahang, ImageId::CCuaHang},     {&Zandrel::cthoatvaluu, ImageId::CThoatVaLuu},
    {&Zandrel::cchoimoi, ImageId::CChoiMoi},     {&Zandrel::cluuvathoat, ImageId::CLuuVaThoat},
    {&Zandrel::ctieptucchoi, ImageId::CTiepTuc},
};

// The five title-menu series, in button order. Button b's English idle and
// selected images (members 1, 2) go to slots 2b and 2b + 1 of cthucdon, its
// Vietnamese ones (members 3, 4) kTitleMenuLanguageStride slots further.
constexpr std::array<ImageId, 5> kTitleMenu = {ImageId::CChoi, ImageId::CDiemCao, ImageId::CCaiDat,
                                               ImageId::CTroGiup, ImageId::CThoat};

// The seven in-play option images.
struct OptionImage {
    Zandrel::TextureRef Zandrel::*field;
    ImageId image;
};
constexpr OptionImage kOptionImages[] = {
    {&Zandrel::anhdunglait, ImageId::TuyChinh1},  {&Zandrel::anhdunglais, ImageId::TuyChinh2},
    {&Zandrel::anhbatam, ImageId::TuyChinh3},     {&Zandrel::anhtatam, ImageId::TuyChinh4},
    {&Zandrel::anhtamdung, ImageId::TuyChinh5},   {&Zandrel::anhchoitiep, ImageId::TuyChinh6},
    {&Zandrel::anhnensophao, ImageId::TuyChinh7},
};

// Where the outside-link buttons sit, design units, and the first watch-ad
// frame's repeats before the glint frames.
constexpr Point kWatchAdPosition{0, 40};
constexpr Point kPolicyPosition{487, 3};
constexpr int kWatchAdRestFrames = 6;
constexpr int kPageLayer = 1;

}  // namespace

void Zandrel::BuildIntro() {
    // What the intro's first frame draws: its background and first picture.
    // The other pictures are shown from the intro's 21st tick on.
    std::vector<TextureRef> frames(RC::MemberPaths(ImageId::HangSanXuat).size());
    if (!frames.empty()) {
        frames[0] = LoadTexture(RC::MemberPath(ImageId::HangSanXuat, 1));
    }
    TextureRef background = LoadTexture(RC::Path(ImageId::NenGioiThieu));
    SoundRef fuse = LoadSound(RC::Path(SoundId::AmLuaChay));
    gthgioithieu = std::make_unique<MGioiThieuHang>(std::move(frames), std::move(background), std::move(fuse),
                                                    ktmanhinh, tile);
}

void Zandrel::LoadIntroFrames() {
    if (gthgioithieu == nullptr) {
        return;
    }
    const std::vector<std::string> paths = RC::MemberPaths(ImageId::HangSanXuat);
    for (std::size_t i = 1; i < paths.size() && i < gthgioithieu->manganh.size(); ++i) {
        gthgioithieu->manganh[i] = LoadTexture(paths[i]);
    }
}

void Zandrel::BuildDialogAndLinks() {
    NapBangThongBao();
    BuildOutsideLinkButtons();
}

void Zandrel::LoadStartImages() {
    nenbtb = LoadTexture(RC::Path(ImageId::NenBangThongBao));
    for (std::size_t slot = 0; slot < kDialogButtons.size(); ++slot) {
        nutbtb[slot] = LoadTexture(RC::Path(kDialogButtons[slot]));
    }
    anhdautich = LoadTexture(RC::Path(ImageId::DauTich));
    for (int member = 1; member <= 2; ++member) {
        for (const LanguagePair& pair : kLanguagePairs) {
            (this->*pair.field)[member - 1] = LoadTexture(RC::MemberPath(pair.series, member));
        }
    }
    for (int member = 1; member <= 4; ++member) {
        const int languageOffset = member <= 2 ? 0 : kTitleMenuLanguageStride;
        const int stateOffset = (member - 1) % 2;
        for (std::size_t button = 0; button < kTitleMenu.size(); ++button) {
            const std::size_t slot = static_cast<std::size_t>(languageOffset + stateOffset) + 2 * button;
            cthucdon[slot] = LoadTexture(RC::MemberPath(kTitleMenu[button], member));
        }
    }
    for (const OptionImage& option : kOptionImages) {
        this->*option.field = LoadTexture(RC::Path(option.image));
    }
}

void Zandrel::BuildOutsideLinkButtons() {
    std::vector<TextureRef> watchAdFrames(kWatchAdRestFrames, LoadTexture(RC::Path(ImageId::WatchAdBT01)));
    for (const std::string& path : RC::MemberPaths(ImageId::WatchAdBT)) {
        watchAdFrames.push_back(LoadTexture(path));
    }
    watchad = std::make_unique<MChayAnhDong>(kPageLayer, std::move(watchAdFrames),
                                             LoadTexture(RC::Path(ImageId::WatchAdKH)), kWatchAdPosition,
                                             true, amchon, ktmanhinh, tile);
    policy = std::make_unique<MChayAnhThuong>(kPageLayer, LoadTexture(RC::Path(ImageId::PolicyBT)),
                                              LoadTexture(RC::Path(ImageId::PolicyKH)), kPolicyPosition,
                                              amchon, ktmanhinh, tile);
}
