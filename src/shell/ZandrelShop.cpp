// The shop between two levels: opening it (the save, the money and level
// texts, the offers and their prices, the next location, the greeting), its
// input (an item needs two taps: the first describes it, the second buys it;
// the two leave buttons need one), its activity (the description, the
// purchases, leaving for the title page or continuing into the level) and its
// drawing. It walks the shop-item table for every item.

#include <array>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "platform/Rounding.h"
#include "shell/PageButtons.h"
#include "shell/RendererSlots.h"
#include "shell/ShopItems.h"
#include "shell/Zandrel.h"
#include "widgets/TextColours.h"
#include "widgets/TextRequest.h"

namespace {

// Shop states: open for buying, or leaving once a leave area was tapped.
constexpr int kShopOpen = 1;
constexpr int kShopLeaving = 0;

// Taps an item needs (select, then confirm) and a leave button needs.
constexpr int kTapsToBuy = 2;
constexpr int kTapsToLeave = 1;

// The shopkeeper's line and the item description: their frames (pixels) and
// alignment. The money and the level label fit their text. The description's
// frame sits inside the inner edge of the shop picture's panel (y 395 to 471)
// and holds three lines of 24 with their spacing of 1.
constexpr TextRequest kSpeechRequest{245, 66, kAlignCentre, kAlignMiddle};
constexpr TextRequest kInfoRequest{450, 74, kAlignLeft, kAlignMiddle};

// Each level adds this much to every price.
constexpr int kPricePerLevel = 10;

// The description of an item in one language: prefix, price, suffix.
struct ItemText {
    std::string_view prefix;
    std::string_view suffix;
};

// What the shop alone knows of an item, in the order of kShopItems: the
// bounds of its price draw (RandomInt's, the upper one excluded) before the
// level's share, and its description. Items that raise a value by a
// percentage end their description with the level plus `percentBase` and
// "%"; the others have a percentBase of 0.
struct ShopShelf {
    int lowestPrice;
    int priceBound;
    ItemText english;
    ItemText vietnamese;
    int percentBase;
};
constexpr std::array<ShopShelf, kShopItemCount> kShelves = {{
    {10,
     500,
     {"Items: Lucky flowers ($", ")|Effects: Increase the value of gift."},
     {"Vật phẩm: Hoa may mắn ($", ")|Tác dụng: Tăng giá trị túi quà và hòm bí mật."},
     0},
    {10,
     500,
     {"Items: Firecrackers ($", ")|Effects: Destroy the pulling up object."},
     {"Vật phẩm: Pháo nổ ($", ")|Tác dụng: Phá hủy vật thể đang được kéo lên."},
     0},
    {100,
     2000,
     {"Items: Clock time ($", ")|Effects: Increase 15 seconds."},
     {"Vật phẩm: Đồng hồ thời gian ($", ")|Tác dụng: Tăng thêm 15 giây thời gian chơi."},
     0},
    {500,
     3000,
     {"Items: Zippers god ($", ")|Effects: Increase pulling up speed."},
     {"Vật phẩm: Dây kéo thần ($", ")|Tác dụng: Tăng tốc độ kéo vật thể."},
     0},
    {10,
     700,
     {"Items: Gold washg ($", ")|Effects: Increase value of golds extra "},
     {"Vật phẩm: Nước rửa vàng ($", ")|Tác dụng: Tăng giá trị của vàng lên "},
     70},
    {10,
     800,
     {"Items: Diamond washg ($", ")|Effects: Increase value of diamonds extra "},
     {"Vật phẩm: Nước rửa k.cương ($", ")|Tác dụng: Tăng giá trị của kim cương lên "},
     50},
    {10,
     500,
     {"Items: Book collection ($", ")|Effects: Increase value of stones and bones extra "},
     {"Vật phẩm: Sách sưu tập ($", ")|Tác dụng: Tăng giá trị của đá và xương lên "},
     100},
}};

const ShopShelf& ShelfOf(const ShopItem& item) {
    return kShelves[static_cast<std::size_t>(&item - kShopItems.data())];
}

// The key of an item's description is its button's field name.
constexpr std::string_view kButtonFieldPrefix = "ha";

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
constexpr Point kInfoPlace{95, 396};
constexpr Point kSpeechPlace{128, 96};

// The location picture is the shop's background at this design position.
constexpr int kBackgroundX = 0;
constexpr int kBackgroundY = -120;

bool English(const Zandrel& game) {
    return game.ngonngu == "english";
}

int TapCount(const Zandrel::Button& button) {
    return button != nullptr ? button->slchon : 0;
}

bool Offered(const Zandrel& game, const ShopItem& item) {
    return game.*item.offer == kItemOffered;
}

// Whether an offered item's second tap has landed: it blinks, then it is
// bought. While one does, the leave buttons take no taps. An item taken by
// the rewarded video in the middle of its blink is no longer offered: its
// blink never ends, and it must not hold the leave buttons for good.
bool AnyItemConfirmed(const Zandrel& game) {
    for (const ShopItem& item : kShopItems) {
        if (Offered(game, item) && TapCount(game.*item.button) >= kTapsToBuy) {
            return true;
        }
    }
    return false;
}

// The shopkeeper says line `line` (1..7) in the current language.
void Say(Zandrel& game, int line) {
    const auto& lines = English(game) ? kEnglishLines : kVietnameseLines;
    ComposeText(game.bokytu, kSpeechSlot, game.*lines[static_cast<std::size_t>(line - 1)], kSpeechRequest,
                kTextBlack, game.anhcauhoithoai);
}

void ComposeMoneyText(Zandrel& game) {
    if (game.nvonglao != nullptr) {
        ComposeText(game.bokytu, kMoneySlot, game.ChuanHoaDiemSo(game.nvonglao->diemso), kFittedText,
                    kTextGreen, game.anhdiemsonhanvat);
    }
}

void ComposeLevelLabel(Zandrel& game) {
    const std::string label = (English(game) ? "LV:" : "CD:") + std::to_string(game.manchoi);
    ComposeText(game.bokytu, kLevelLabelSlot, label, kFittedText, kTextGold, game.anhsomanchoi);
}

// Each item is offered with even chance; a visit with none offers one item
// drawn by its order.
void DrawOffers(Zandrel& game) {
    bool anyOffered = false;
    for (const ShopItem& item : kShopItems) {
        game.*item.offer = RandomInt(kItemOffered, kItemNotOffered + 1);
        anyOffered = anyOffered || Offered(game, item);
    }
    if (!anyOffered) {
        game.*kShopItems[static_cast<std::size_t>(RandomInt(0, kShopItemCount))].offer = kItemOffered;
    }
}

void DrawPrices(Zandrel& game) {
    for (const ShopItem& item : kShopItems) {
        const ShopShelf& shelf = ShelfOf(item);
        game.*item.price = RandomInt(shelf.lowestPrice, shelf.priceBound) + kPricePerLevel * game.manchoi;
    }
}

std::string Description(const Zandrel& game, const ShopItem& item) {
    const ShopShelf& shelf = ShelfOf(item);
    const ItemText& text = English(game) ? shelf.english : shelf.vietnamese;
    std::string description(text.prefix);
    description += std::to_string(game.*item.price);
    description += text.suffix;
    if (shelf.percentBase != 0) {
        description += std::to_string(game.manchoi + shelf.percentBase);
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
        game.ttVatPhamNow.assign(kButtonFieldPrefix);
        game.ttVatPhamNow.append(item.key);
        if (game.ttVatPhamNow != game.ttVatPhamOld) {
            ComposeText(game.bokytu, kItemInfoSlot, Description(game, item), kInfoRequest, kTextGold,
                        game.anhthongtinvatpham);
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
    if (miner->diemso < price || !MayHoldOneMore(item, miner->*item.count)) {
        PlaySound(game.amcanhbao, game.kichthuocam);
        Say(game, kRefusalLine);
        return;
    }
    PlaySound(game.amgaptrung, game.kichthuocam);
    miner->diemso -= price;
    game.*item.offer = kItemNotOffered;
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
        ReturnToIdle(game.*item.button);
    }
    ReturnToIdle(game.hathoatvaluu);
    ReturnToIdle(game.hatieptuc);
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

// Draws a text image at the design point `place` at its design size.
void DrawAtDesignSize(const Zandrel& game, const Zandrel::TextureRef& image, Point place) {
    if (image == nullptr) {
        return;
    }
    DrawTexture(game.dungham.BoHinhAnh(static_cast<int>(place.x), static_cast<int>(place.y),
                                       image->designWidth(), image->designHeight(), game.tile.x, game.tile.y),
                image);
}

// Draws the money or the level label: kLabelHeight high, narrowed.
void DrawNarrowed(const Zandrel& game, const Zandrel::TextureRef& image, Point place) {
    if (image == nullptr) {
        return;
    }
    const int width = RoundHalfEven(static_cast<float>(image->designWidth()) / kTextNarrowing);
    DrawTexture(game.dungham.BoHinhAnh(static_cast<int>(place.x), static_cast<int>(place.y), width,
                                       kLabelHeight, game.tile.x, game.tile.y),
                image);
}

}  // namespace

// --- Opening the shop ---------------------------------------------------------

void Zandrel::NapVatPham() {
    LuuTruDuLieu(nhacquangcao);
    ComposeMoneyText(*this);
    ComposeLevelLabel(*this);
    DrawOffers(*this);
    DrawPrices(*this);
    diadiem = RandomInt(1, 6);
    // The coming level's location pictures are decoded while the shop shows.
    const LocationPictures location = CurrentLocation();
    for (const HinhAnh* picture : {location.upper, location.lower}) {
        if (picture != nullptr) {
            DecodeAhead(picture->anh1.get());
        }
    }
    NapNenMuaBan();
    Say(*this, RandomInt(1, kLineDrawBound));
    tinhtrangmuaban = kShopOpen;
    StartWithNothingSelected(*this);
    // The level after the shop starts unpaused, with the sound at the chosen volume.
    NapTuyChinh();
    if (nvonglao != nullptr && nvonglao->dphao > 0) {
        PlaceDynamiteButton();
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
        if (Offered(*this, item)) {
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
            if (Offered(*this, item) && button != nullptr) {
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
            if (Offered(*this, item) && button != nullptr) {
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
    if (Reported(luachon, hathoatvaluu)) {
        LeaveShopForTitle();
        luachon = "rong";
    } else if (Reported(luachon, hatieptuc)) {
        luachon = "rong";
        StartLevel();
    }
}

void Zandrel::LeaveShopForTitle() {
    // The records were written when the shop opened; only the high score
    // follows the money here.
    if (nvonglao != nullptr && nvonglao->diemso > diemkyluc) {
        diemkyluc = nvonglao->diemso;
    }
    tranghientai = kTitlePage;
}

void Zandrel::HienThiMuaBan() {
    if (const HinhAnh* background = CurrentLocation().upper) {
        background->HienThiThuong();
    }
    DrawPlain(haquaybanhang);
    DrawPlain(hatencuahang);
    DrawNarrowed(*this, anhdiemsonhanvat, kMoneyPlace);
    DrawNarrowed(*this, anhsomanchoi, kLevelLabelPlace);
    for (const ShopItem& item : kShopItems) {
        if (Offered(*this, item)) {
            DrawBlinking(this->*item.button);
        }
    }
    DrawBlinking(hathoatvaluu);
    DrawBlinking(hatieptuc);
    DrawAtDesignSize(*this, anhthongtinvatpham, kInfoPlace);
    if (anhcauhoithoai != nullptr) {
        DrawPlain(hanenhoithoai);
        DrawAtDesignSize(*this, anhcauhoithoai, kSpeechPlace);
    }
    HienThiShareGames();
}
