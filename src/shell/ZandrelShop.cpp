// The shop between two levels: opening it (the save, the money and level
// texts, the offers and their prices, the next location, the greeting), its
// input (an item needs two taps: the first describes it, the second buys it;
// the two leave buttons need one), its activity (the description, the
// purchases, leaving for the title page or continuing into the level) and its
// drawing.

#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "shell/NumberText.h"
#include "widgets/TextColours.h"
#include "shell/Zandrel.h"
#include "platform/Rounding.h"

namespace {

// Offer flags of an item.
constexpr int kOffered = 1;     // on offer and not yet bought
constexpr int kNotOffered = 2;  // not offered in this visit, or already bought

// Shop states: open for buying, or leaving once a leave area was tapped.
constexpr int kShopOpen = 1;
constexpr int kShopLeaving = 0;

// Taps an item needs (select, then confirm) and a leave button needs.
constexpr int kTapsToBuy = 2;
constexpr int kTapsToLeave = 1;

// Renderer slots of the shop's text images.
constexpr std::size_t kItemInfoSlot = 1;
constexpr std::size_t kSpeechSlot = 6;
constexpr std::size_t kMoneySlot = 8;
constexpr std::size_t kLevelLabelSlot = 9;

constexpr int kLetterSpacing = 1;
constexpr int kLineSpacing = 1;

// Alignment codes of the text renderer.
constexpr int kAlignLeft = 1;
constexpr int kAlignCentre = 2;
constexpr int kAlignTop = 1;
constexpr int kAlignMiddle = 2;

// Frames of the shopkeeper's line and of the item description, pixels.
constexpr int kSpeechFrameWidth = 245;
constexpr int kSpeechFrameHeight = 66;
constexpr int kInfoFrameWidth = 450;
constexpr int kInfoFrameHeight = 80;

// Each level adds this much to every price.
constexpr int kPricePerLevel = 10;

// The description of an item in one language: prefix, price, suffix.
struct ItemText {
    std::string_view prefix;
    std::string_view suffix;
};

// One item of the shop, in the table order that every loop, draw and
// priority of the shop follows.
struct ShopItem {
    std::string_view key;         // the button's name, reported into luachon when bought
    std::string_view buttonName;  // the button's field name, the key of its description
    Zandrel::Button Zandrel::*button;
    int Zandrel::*price;  // price in this visit
    int Zandrel::*offer;  // kOffered or kNotOffered
    int NhanVat::*count;  // how many the miner holds
    int lowestPrice;      // RandomInt's bounds before the level's share, the upper one excluded
    int priceBound;
    int mostHeld;  // the miner never holds more than this
    ItemText english;
    ItemText vietnamese;
    int percentBase;  // the effect's percentage is the level plus this; 0: no percentage shown
};

constexpr int kNoLimit = std::numeric_limits<int>::max();

constexpr std::array<ShopItem, 7> kShopItems = {{
    {"hoamayman",
     "hahoamayman",
     &Zandrel::hahoamayman,
     &Zandrel::tienhoamayman,
     &Zandrel::hthoamayman,
     &NhanVat::dhoamayman,
     10,
     500,
     kNoLimit,
     {"Items: Lucky flowers ($", ")|Effects: Increase the value of gift."},
     {"Vật phẩm: Hoa may mắn ($", ")|Tác dụng: Tăng giá trị túi quà và hòm bí mật."},
     0},
    {"phao",
     "haphao",
     &Zandrel::haphao,
     &Zandrel::tienphao,
     &Zandrel::htphao,
     &NhanVat::dphao,
     10,
     500,
     NhanVat::kMostSticks,
     {"Items: Firecrackers ($", ")|Effects: Destroy the pulling up object."},
     {"Vật phẩm: Pháo nổ ($", ")|Tác dụng: Phá hủy vật thể đang được kéo lên."},
     0},
    {"donghothoigian",
     "hadonghothoigian",
     &Zandrel::hadonghothoigian,
     &Zandrel::tiendonghothoigian,
     &Zandrel::htdonghothoigian,
     &NhanVat::ddonghothoigian,
     100,
     2000,
     kNoLimit,
     {"Items: Clock time ($", ")|Effects: Increase 15 seconds."},
     {"Vật phẩm: Đồng hồ thời gian ($", ")|Tác dụng: Tăng thêm 15 giây thời gian chơi."},
     0},
    {"daykeothan",
     "hadaykeothan",
     &Zandrel::hadaykeothan,
     &Zandrel::tiendaykeothan,
     &Zandrel::htdaykeothan,
     &NhanVat::ddaykeothan,
     500,
     3000,
     kNoLimit,
     {"Items: Zippers god ($", ")|Effects: Increase pulling up speed."},
     {"Vật phẩm: Dây kéo thần ($", ")|Tác dụng: Tăng tốc độ kéo vật thể."},
     0},
    {"nuocruavang",
     "hanuocruavang",
     &Zandrel::hanuocruavang,
     &Zandrel::tiennuocruavang,
     &Zandrel::htnuocruavang,
     &NhanVat::dnuocruavang,
     10,
     700,
     kNoLimit,
     {"Items: Gold washg ($", ")|Effects: Increase value of golds extra "},
     {"Vật phẩm: Nước rửa vàng ($", ")|Tác dụng: Tăng giá trị của vàng lên "},
     70},
    {"nuocruakimcuong",
     "hanuocruakimcuong",
     &Zandrel::hanuocruakimcuong,
     &Zandrel::tiennuocruakimcuong,
     &Zandrel::htnuocruakimcuong,
     &NhanVat::dnuocruakimcuong,
     10,
     800,
     kNoLimit,
     {"Items: Diamond washg ($", ")|Effects: Increase value of diamonds extra "},
     {"Vật phẩm: Nước rửa k.cương ($", ")|Tác dụng: Tăng giá trị của kim cương lên "},
     50},
    {"sachsuutap",
     "hasachsuutap",
     &Zandrel::hasachsuutap,
     &Zandrel::tiensachsuutap,
     &Zandrel::htsachsuutap,
     &NhanVat::dsachsuutap,
     10,
     500,
     kNoLimit,
     {"Items: Book collection ($", ")|Effects: Increase value of stones and bones extra "},
     {"Vật phẩm: Sách sưu tập ($", ")|Tác dụng: Tăng giá trị của đá và xương lên "},
     100},
}};

// The shopkeeper's seven lines, English and Vietnamese: 1..3 greet, 4..6 say
// farewell, 7 refuses a purchase.
constexpr std::array<std::string Zandrel::*, 7> kEnglishLines = {
    &Zandrel::cauhoithoaita1, &Zandrel::cauhoithoaita2, &Zandrel::cauhoithoaita3, &Zandrel::cauhoithoaita4,
    &Zandrel::cauhoithoaita5, &Zandrel::cauhoithoaita6, &Zandrel::cauhoithoaita7};
constexpr std::array<std::string Zandrel::*, 7> kVietnameseLines = {
    &Zandrel::cauhoithoaitv1, &Zandrel::cauhoithoaitv2, &Zandrel::cauhoithoaitv3, &Zandrel::cauhoithoaitv4,
    &Zandrel::cauhoithoaitv5, &Zandrel::cauhoithoaitv6, &Zandrel::cauhoithoaitv7};
// RandomInt(1, kLineDrawBound) picks one of the three greetings, or, after
// kFarewellOffset, one of the three farewells.
constexpr int kLineDrawBound = 4;
constexpr int kFarewellOffset = 3;
constexpr int kRefusalLine = 7;

// The leave areas, design units: a tap strictly inside one starts leaving.
// They are the rectangles of the continue and exit buttons.
constexpr Rect kContinueArea{560, 400, 70, 70};
constexpr Rect kExitArea{10, 400, 70, 70};

// Where the shop draws its texts, design units; the money and the level label
// are drawn this high and their pixel width / kTextNarrowing wide.
constexpr Point kMoneyPlace{38, 6};
constexpr Point kLevelLabelPlace{540, 21};
constexpr int kLabelHeight = 36;
constexpr float kTextNarrowing = 1.5f;
constexpr Point kInfoPlace{95, 402};
constexpr Point kSpeechPlace{128, 96};

// Where the shop puts the play page's dynamite button and its backing,
// relative to the miner's x, design units.
constexpr int kDynamiteButtonDx = -10;
constexpr int kDynamiteButtonY = 130;
constexpr int kDynamiteBackingDx = -19;
constexpr int kDynamiteBackingY = 155;

// The location picture is the shop's background at this design position.
constexpr int kBackgroundX = 0;
constexpr int kBackgroundY = -120;

bool English(const Zandrel& game) {
    return game.ngonngu == "english";
}

int TapCount(const Zandrel::Button& button) {
    return button != nullptr ? button->slchon : 0;
}

// Whether an item's second tap has landed: it blinks, then it is bought.
// While one does, the leave buttons take no taps.
bool AnyItemConfirmed(const Zandrel& game) {
    for (const ShopItem& item : kShopItems) {
        if (TapCount(game.*item.button) >= kTapsToBuy) {
            return true;
        }
    }
    return false;
}

// Composes `text` into `image` with the renderer of `slot`, when it exists.
void Compose(Zandrel& game, std::size_t slot, std::string_view text, int frameWidth, int frameHeight,
             int canle, int candong, const Color& colour, Zandrel::TextureRef& image) {
    if (slot >= game.bokytu.size()) {
        return;
    }
    image = game.bokytu[slot].XuatAnhKyTu(text, frameWidth, frameHeight, kLetterSpacing, kLineSpacing, canle,
                                          candong, kTextBorder, kTextGround, colour);
}

// The shopkeeper says line `line` (1..7) in the current language.
void Say(Zandrel& game, int line) {
    const auto& lines = English(game) ? kEnglishLines : kVietnameseLines;
    const std::string& text = game.*lines[static_cast<std::size_t>(line - 1)];
    Compose(game, kSpeechSlot, text, kSpeechFrameWidth, kSpeechFrameHeight, kAlignCentre, kAlignMiddle,
            kTextBlack, game.anhcauhoithoai);
}

void ComposeMoneyText(Zandrel& game) {
    if (game.nvonglao == nullptr) {
        return;
    }
    // The money is shown with its digits grouped in threes.
    Compose(game, kMoneySlot, NumberText(game.nvonglao->diemso), 0, 0, kAlignLeft, kAlignTop, kTextGreen,
            game.anhdiemsonhanvat);
}

void ComposeLevelLabel(Zandrel& game) {
    const std::string label = (English(game) ? "LV:" : "CD:") + std::to_string(game.manchoi);
    Compose(game, kLevelLabelSlot, label, 0, 0, kAlignLeft, kAlignTop, kTextGold, game.anhsomanchoi);
}

// Each item is offered with even chance; a visit with none offers one item
// drawn by its order.
void DrawOffers(Zandrel& game) {
    bool anyOffered = false;
    for (const ShopItem& item : kShopItems) {
        game.*item.offer = RandomInt(kOffered, kNotOffered + 1);
        anyOffered = anyOffered || game.*item.offer == kOffered;
    }
    if (!anyOffered) {
        game.*kShopItems[static_cast<std::size_t>(RandomInt(0, kShopItems.size()))].offer = kOffered;
    }
}

void DrawPrices(Zandrel& game) {
    for (const ShopItem& item : kShopItems) {
        game.*item.price = RandomInt(item.lowestPrice, item.priceBound) + kPricePerLevel * game.manchoi;
    }
}

std::string Description(const Zandrel& game, const ShopItem& item) {
    const ItemText& text = English(game) ? item.english : item.vietnamese;
    std::string description(text.prefix);
    description += std::to_string(game.*item.price);
    description += text.suffix;
    if (item.percentBase != 0) {
        description += std::to_string(game.manchoi + item.percentBase);
        description += '%';
    }
    return description;
}

// The first selected item in table order is the described one; its
// description is composed only when it differs from the one composed last.
// With nothing selected the last description stays.
void DescribeSelectedItem(Zandrel& game) {
    for (const ShopItem& item : kShopItems) {
        if (TapCount(game.*item.button) < 1) {
            continue;
        }
        game.ttVatPhamNow.assign(item.buttonName);
        if (game.ttVatPhamNow != game.ttVatPhamOld) {
            Compose(game, kItemInfoSlot, Description(game, item), kInfoFrameWidth, kInfoFrameHeight,
                    kAlignLeft, kAlignMiddle, kTextGold, game.anhthongtinvatpham);
            game.ttVatPhamOld = game.ttVatPhamNow;
        }
        return;
    }
}

// Buys the item when the money covers its price and the miner may hold one
// more; otherwise refuses with the warning sound and the shopkeeper's line.
void Buy(Zandrel& game, const ShopItem& item) {
    NhanVat* miner = game.nvonglao.get();
    if (miner == nullptr) {
        return;
    }
    const int price = game.*item.price;
    if (miner->diemso < price || miner->*item.count >= item.mostHeld) {
        PlaySound(game.amcanhbao, game.kichthuocam);
        Say(game, kRefusalLine);
        return;
    }
    PlaySound(game.amgaptrung, game.kichthuocam);
    miner->diemso -= price;
    game.*item.offer = kNotOffered;
    miner->*item.count += 1;
    ComposeMoneyText(game);
    if (item.count == &NhanVat::dphao) {
        game.VeAnhSoPhaoNo();
    }
}

// A new visit starts with nothing selected and nothing described, so that it
// never shows what an earlier visit selected or priced, and no blink cut
// short by the back key goes on into it.
void StartWithNothingSelected(Zandrel& game) {
    for (const ShopItem& item : kShopItems) {
        if (const Zandrel::Button& button = game.*item.button) {
            button->slchon = 0;
            button->nhapnhay = 0;
        }
    }
    for (const Zandrel::Button* button : {&game.hathoatvaluu, &game.hatieptuc}) {
        if (*button != nullptr) {
            (*button)->slchon = 0;
            (*button)->nhapnhay = 0;
        }
    }
    game.ttVatPhamNow.clear();
    game.ttVatPhamOld.clear();
    game.anhthongtinvatpham.reset();
}

// Whether the pointer, in screen pixels with y from the bottom, lies strictly
// inside the design rectangle `area` at the scale `tile`.
bool PointerStrictlyIn(const Rect& area, Point pointer, Point tile) {
    const float topDownY = static_cast<float>(ScreenHeight()) - pointer.y;
    return pointer.x > area.x * tile.x && pointer.x < (area.x + area.width) * tile.x &&
           topDownY > area.y * tile.y && topDownY < (area.y + area.height) * tile.y;
}

// Draws a text image at the design point `place` at its pixel size.
void DrawAtPixelSize(const Zandrel& game, const Zandrel::TextureRef& image, Point place) {
    if (image == nullptr) {
        return;
    }
    DrawTexture(game.dungham.BoHinhAnh(static_cast<int>(place.x), static_cast<int>(place.y), image->width(),
                                       image->height(), game.tile.x, game.tile.y),
                image);
}

// Draws the money or the level label: kLabelHeight high, narrowed.
void DrawNarrowed(const Zandrel& game, const Zandrel::TextureRef& image, Point place) {
    if (image == nullptr) {
        return;
    }
    const int width = RoundHalfEven(static_cast<float>(image->width()) / kTextNarrowing);
    DrawTexture(game.dungham.BoHinhAnh(static_cast<int>(place.x), static_cast<int>(place.y), width,
                                       kLabelHeight, game.tile.x, game.tile.y),
                image);
}

}  // namespace

// --- Opening the shop ---------------------------------------------------------

void Zandrel::NapVatPham() {
    // Both records are written here first (LuuTruDuLieu with nhacquangcao).
    ComposeMoneyText(*this);
    ComposeLevelLabel(*this);
    DrawOffers(*this);
    DrawPrices(*this);
    diadiem = RandomInt(1, 6);
    NapNenMuaBan();
    Say(*this, RandomInt(1, kLineDrawBound));
    tinhtrangmuaban = kShopOpen;
    StartWithNothingSelected(*this);
    // The level after the shop starts unpaused, with the sound at the chosen volume.
    NapTuyChinh();
    if (nvonglao != nullptr && nvonglao->dphao > 0) {
        if (haphaosanchoi != nullptr) {
            haphaosanchoi->DichChuyen(nvonglao->toadoxnv + kDynamiteButtonDx, kDynamiteButtonY, tile.x,
                                      tile.y);
        }
        if (hanensophao != nullptr) {
            hanensophao->DichChuyen(nvonglao->toadoxnv + kDynamiteBackingDx, kDynamiteBackingY, tile.x,
                                    tile.y);
        }
    }
    VeAnhThoGianChoi();
    ShowInterAd();
}

void Zandrel::NapNenMuaBan() {
    if (HinhAnh* background = CurrentLocation().upper) {
        background->DichChuyen(kBackgroundX, kBackgroundY, tile.x, tile.y);
    }
}

bool Zandrel::IsHaveItem() const {
    for (const ShopItem& item : kShopItems) {
        if (this->*item.offer == kOffered) {
            return true;
        }
    }
    return false;
}

// --- The shop page ------------------------------------------------------------

void Zandrel::CatchInputMuaBan() {
    CatchInputShareGames();
    if (tinhtrangmuaban == kShopOpen) {
        for (const ShopItem& item : kShopItems) {
            const Button& button = this->*item.button;
            if (this->*item.offer == kOffered && button != nullptr) {
                button->CatchInputNhapNhay(kTapsToBuy, kichthuocam);
            }
        }
    }
    if (AnyItemConfirmed(*this)) {
        return;
    }
    if (PointerPressed()) {
        const Point pointer = PointerPosition();
        if (PointerStrictlyIn(kContinueArea, pointer, tile) || PointerStrictlyIn(kExitArea, pointer, tile)) {
            if (tinhtrangmuaban == kShopOpen) {
                Say(*this, kFarewellOffset + RandomInt(1, kLineDrawBound));
            }
            tinhtrangmuaban = kShopLeaving;
        } else {
            anhcauhoithoai.reset();
        }
    }
    if (TapCount(hatieptuc) != kTapsToLeave && hathoatvaluu != nullptr) {
        hathoatvaluu->CatchInputNhapNhay(kTapsToLeave, kichthuocam);
    }
    if (hatieptuc != nullptr) {
        hatieptuc->CatchInputNhapNhay(kTapsToLeave, kichthuocam);
    }
}

void Zandrel::HoatDongMuaBan() {
    HoatDongShareGames();
    if (tinhtrangmuaban == kShopOpen) {
        for (const ShopItem& item : kShopItems) {
            const Button& button = this->*item.button;
            if (this->*item.offer == kOffered && button != nullptr) {
                button->HoatDongNhapNhay(luachon, kichthuocam);
            }
        }
    }
    if (!AnyItemConfirmed(*this)) {
        if (TapCount(hatieptuc) != kTapsToLeave && hathoatvaluu != nullptr) {
            hathoatvaluu->HoatDongNhapNhay(luachon, kichthuocam);
        }
        if (hatieptuc != nullptr) {
            hatieptuc->HoatDongNhapNhay(luachon, kichthuocam);
        }
    }
    DescribeSelectedItem(*this);
    ActOnShopChoice();
}

void Zandrel::ActOnShopChoice() {
    for (const ShopItem& item : kShopItems) {
        if (luachon == item.key) {
            Buy(*this, item);
            luachon = "rong";
            return;
        }
    }
    if (luachon == "anhthoatvaluu") {
        LeaveShopForTitle();
        luachon = "rong";
    } else if (luachon == "anhtieptuc") {
        StartLevel();
        luachon = "rong";
    }
}

void Zandrel::LeaveShopForTitle() {
    // The records were written when the shop opened; only the high score
    // follows the money here.
    if (nvonglao != nullptr && nvonglao->diemso > diemkyluc) {
        diemkyluc = nvonglao->diemso;
    }
    tranghientai = "trangdau";
}

void Zandrel::HienThiMuaBan() {
    if (const HinhAnh* background = CurrentLocation().upper) {
        background->HienThiThuong();
    }
    for (const Button* picture : {&haquaybanhang, &hatencuahang}) {
        if (*picture != nullptr) {
            (*picture)->HienThiThuong();
        }
    }
    DrawNarrowed(*this, anhdiemsonhanvat, kMoneyPlace);
    DrawNarrowed(*this, anhsomanchoi, kLevelLabelPlace);
    for (const ShopItem& item : kShopItems) {
        const Button& button = this->*item.button;
        if (this->*item.offer == kOffered && button != nullptr) {
            button->HienThiNhapNhay();
        }
    }
    for (const Button* button : {&hathoatvaluu, &hatieptuc}) {
        if (*button != nullptr) {
            (*button)->HienThiNhapNhay();
        }
    }
    DrawAtPixelSize(*this, anhthongtinvatpham, kInfoPlace);
    if (anhcauhoithoai != nullptr) {
        if (hanenhoithoai != nullptr) {
            hanenhoithoai->HienThiThuong();
        }
        DrawAtPixelSize(*this, anhcauhoithoai, kSpeechPlace);
    }
    HienThiShareGames();
}
