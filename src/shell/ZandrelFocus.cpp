// The keyboard and gamepad focus: each page's focus table (its buttons in
// their natural order, left to right and top to bottom), the arrows' moves
// between them by where they lie on the screen, the tap a press of the
// focused one stands for, and the highlight drawn around it.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "platform/Platform.h"
#include "shell/PageButtons.h"
#include "shell/PageNames.h"
#include "shell/ShopItems.h"
#include "shell/VolumeBar.h"
#include "shell/Zandrel.h"

// One place the focus can rest on: an image button of the controller, a
// picture button, a fixed design area that a tap serves (a slot of the
// volume bar), or a shop item. `shown` tells whether a tap there reaches it now.
struct FocusTarget {
    std::string_view name;
    Zandrel::Button Zandrel::*button = nullptr;
    const MChayAnh* (*picture)(const Zandrel&) = nullptr;
    Rect area{};                              // design units, when neither of the above
    bool (*shown)(const Zandrel&) = nullptr;  // null: always
    int shopItem = -1;                        // a shop item by its row in kShopItems, shown while on offer
};

// A page's focus table; `serves` tells whether the page takes its focus now
// (null: whenever the page takes input), `first` where the focus starts.
struct FocusPage {
    std::string_view page;
    std::span<const FocusTarget> targets;
    std::size_t first = 0;
    bool (*serves)(const Zandrel&) = nullptr;
};

namespace {

using Z = Zandrel;

bool RateShown(const Z& game) {
    return game.RateButtonShown();
}
const MChayAnh* PolicyButton(const Z& game) {
    return game.policy.get();
}
bool PolicyShown(const Z& game) {
    return game.mang;
}
const MChayAnh* WatchAdButton(const Z& game) {
    return game.watchad.get();
}
bool WatchAdShown(const Z& game) {
    return game.mang && game.IsHaveItem();
}

constexpr FocusTarget kTitleTargets[] = {
    {"nutchoi", &Z::hachoi},     {"nutdiemcao", &Z::hadiemcao},
    {"nutcaidat", &Z::hacaidat}, {"nuttrogiup", &Z::hatrogiup},
    {"nutthoat", &Z::hathoat},   {"ttdpolicy", nullptr, &PolicyButton, {}, &PolicyShown},
};

// The volume bar's slots, then the language choices, back and rate.
constexpr std::size_t kSettingsButtons = 4;
constexpr auto kSettingsTargets = [] {
    constexpr std::array<std::string_view, kVolumeSlotCount> kSlotNames = {
        "amluong0", "amluong1", "amluong2", "amluong3", "amluong4", "amluong5",
        "amluong6", "amluong7", "amluong8", "amluong9", "amluong10"};
    std::array<FocusTarget, kVolumeSlotCount + kSettingsButtons> targets{};
    for (std::size_t slot = 0; slot < kVolumeSlotCount; ++slot) {
        const float left = static_cast<float>(kVolumeBarLeft + kVolumeSlotWidth * static_cast<int>(slot));
        targets[slot] = {kSlotNames[slot],
                         nullptr,
                         nullptr,
                         {left, kVolumeBarTop, kVolumeSlotWidth, kVolumeBarBottom - kVolumeBarTop}};
    }
    targets[kVolumeSlotCount] = {"anhchuenglish", &Z::hachuenglish};
    targets[kVolumeSlotCount + 1] = {"anhchutiengviet", &Z::hachutiengviet};
    targets[kVolumeSlotCount + 2] = {"anhquaylai", &Z::haquaylai};
    targets[kVolumeSlotCount + 3] = {"nutdanhgia", &Z::hadanhgia, nullptr, {}, &RateShown};
    return targets;
}();
// Settings start on the English choice, below the volume bar.
constexpr std::size_t kSettingsFirst = kVolumeSlotCount;

constexpr FocusTarget kHelpTargets[] = {{"anhquaylai", &Z::haquaylai}};

// The shop: its items in the shop's own order (a target names an item by its
// row in the item table), then the two leave buttons and the watch-ad button.
constexpr std::size_t kShopButtons = 3;
constexpr auto kShopTargets = [] {
    std::array<FocusTarget, kShopItemCount + kShopButtons> targets{};
    for (int item = 0; item < kShopItemCount; ++item) {
        targets[static_cast<std::size_t>(item)].shopItem = item;
    }
    targets[kShopItemCount] = {"anhthoatvaluu", &Z::hathoatvaluu};
    targets[kShopItemCount + 1] = {"anhtieptuc", &Z::hatieptuc};
    targets[kShopItemCount + 2] = {"ttdwatchad", nullptr, &WatchAdButton, {}, &WatchAdShown};
    return targets;
}();

constexpr FocusTarget kPlayMenuTargets[] = {
    {"anhchoimoi", &Z::hachoimoi},
    {"anhluuvathoat", &Z::haluuvathoat},
    {"anhtieptucchoi", &Z::hatieptucchoi},
};
// The in-play menu starts on "continue", the choice that loses nothing.
constexpr std::size_t kPlayMenuFirst = 2;
bool PlayMenuOpen(const Z& game) {
    return game.hienthithucdon == 1;
}

constexpr FocusPage kFocusPages[] = {
    {kTitlePage, kTitleTargets},
    {kSettingsPage, kSettingsTargets, kSettingsFirst},
    {kHelpPage, kHelpTargets},
    {kShopPage, kShopTargets},
    {kPlayPage, kPlayMenuTargets, kPlayMenuFirst, &PlayMenuOpen},
};

// The dialog's two buttons, in the message box's order.
constexpr std::array<std::string_view, 2> kDialogButtonNames = {"nutxacnhan", "nuthuybo"};
constexpr std::size_t kDialogConfirm = 0;
constexpr std::size_t kDialogCancel = 1;

constexpr Rect kNoArea{};

Point Centre(const Rect& area) {
    return {area.x + area.width / 2, area.y + area.height / 2};
}

// The design rectangle of a target, or an empty one when a tap cannot reach
// it now (not built, or not shown).
Rect TargetArea(const Z& game, const FocusTarget& target) {
    if (target.shown != nullptr && !target.shown(game)) {
        return kNoArea;
    }
    const ShopItem* item =
        target.shopItem >= 0 ? &kShopItems[static_cast<std::size_t>(target.shopItem)] : nullptr;
    if (item != nullptr && game.*item->offer != kItemOffered) {
        return kNoArea;
    }
    if (target.button != nullptr || item != nullptr) {
        const Z::Button& button = game.*(item != nullptr ? item->button : target.button);
        if (button == nullptr) {
            return kNoArea;
        }
        const Rect& pixels = button->bohinhanh;
        return {pixels.x / game.tile.x, pixels.y / game.tile.y, pixels.width / game.tile.x,
                pixels.height / game.tile.y};
    }
    if (target.picture != nullptr) {
        const MChayAnh* picture = target.picture(game);
        if (picture == nullptr) {
            return kNoArea;
        }
        const Point at = picture->LayToaDo();
        return {at.x, at.y, picture->LayChieuRong(), picture->LayChieuDai()};
    }
    return target.area;
}

bool Reachable(const Rect& area) {
    return area.width > 0 && area.height > 0;
}

// The entry the focus rests on: `index` when reachable, else the next
// reachable one in table order; none when the page shows none.
std::optional<std::size_t> Resting(const Z& game, const FocusPage& page, std::size_t index) {
    const std::size_t count = page.targets.size();
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t entry = (index + step) % count;
        if (Reachable(TargetArea(game, page.targets[entry]))) {
            return entry;
        }
    }
    return std::nullopt;
}

// Whether the spans [a0, a0 + aSize] and [b0, b0 + bSize] overlap.
bool Overlap(float a0, float aSize, float b0, float bSize) {
    return a0 < b0 + bSize && b0 < a0 + aSize;
}

// The entry nearest to `from` in the direction (dx, dy), one of the four unit
// steps. A button counts as ahead when its centre lies at least half of the
// current button's size that way (so the slightly uneven row of shop items is
// one row). Buttons in line (overlapping the current one across the
// direction) come first, the nearest of them; otherwise the distance along
// the direction counts once and the distance across it twice, so that a
// button nearly in line wins over a nearer one off to the side. With none
// ahead, the search starts again one screen behind, so the focus wraps
// around to the far side.
std::optional<std::size_t> Nearest(const Z& game, const FocusPage& page, std::size_t from, int dx, int dy) {
    const Rect current = TargetArea(game, page.targets[from]);
    const Point origin = Centre(current);
    const bool horizontal = dx != 0;
    const float ahead = std::max(1.0f, (horizontal ? current.width : current.height) / 2);
    for (const float behind : {0.0f, 1.0f}) {
        const Point start{origin.x - behind * static_cast<float>(dx * kDesignWidth),
                          origin.y - behind * static_cast<float>(dy * kDesignHeight)};
        std::optional<std::size_t> best;
        // (out of line, distance, distance across): the smallest wins.
        std::array<float, 3> bestRank{};
        for (std::size_t entry = 0; entry < page.targets.size(); ++entry) {
            const Rect area = TargetArea(game, page.targets[entry]);
            if (entry == from || !Reachable(area)) {
                continue;
            }
            const Point centre = Centre(area);
            const float along =
                (centre.x - start.x) * static_cast<float>(dx) + (centre.y - start.y) * static_cast<float>(dy);
            const float across = horizontal ? std::abs(centre.y - start.y) : std::abs(centre.x - start.x);
            if (along < ahead) {
                continue;
            }
            const bool inLine = horizontal ? Overlap(current.y, current.height, area.y, area.height)
                                           : Overlap(current.x, current.width, area.x, area.width);
            const std::array<float, 3> rank = {inLine ? 0.0f : 1.0f, inLine ? along : along + 2 * across,
                                               across};
            if (!best || rank < bestRank) {
                bestRank = rank;
                best = entry;
            }
        }
        if (best) {
            return best;
        }
    }
    return std::nullopt;
}

// The design rectangle of the dialog's button `which`.
Rect DialogButtonArea(const MBangThongBao& box, std::size_t which) {
    const MChayAnhThuong& button = box.nut[which];
    const Point at = button.LayToaDo();
    return {at.x, at.y, button.LayChieuRong(), button.LayChieuDai()};
}

// The dialog button the focus rests on: a question starts on confirm, a
// message on its one button, cancel.
std::size_t DialogFocus(const Z& game) {
    if (game.focus.dialogSeen) {
        return game.focus.dialogButton;
    }
    return game.bangthongbao->baohoi ? kDialogConfirm : kDialogCancel;
}

}  // namespace

namespace {

// The focus table the current page serves now, or null.
const FocusPage* FocusPageNow(const Z& game) {
    for (const FocusPage& page : kFocusPages) {
        if (page.page == game.tranghientai) {
            return page.serves == nullptr || page.serves(game) ? &page : nullptr;
        }
    }
    return nullptr;
}

}  // namespace

void Zandrel::FollowFocusPage() {
    const FocusPage* now = FocusPageNow(*this);
    if (now != focus.page) {
        focus.page = now;
        focus.index = now != nullptr ? now->first : 0;
    }
    if (!DialogShown()) {
        focus.dialogSeen = false;
    } else if (!focus.dialogSeen) {
        focus.dialogButton = DialogFocus(*this);
        focus.dialogSeen = true;
    }
}

void Zandrel::MoveFocus(int dx, int dy) {
    if (!focus.shown) {
        // The first key shows where the focus is; the next ones move it.
        focus.shown = true;
        return;
    }
    if (DialogShown()) {
        // The two buttons sit side by side; a question offers both.
        if (bangthongbao->baohoi && dx != 0) {
            focus.dialogButton = focus.dialogButton == kDialogConfirm ? kDialogCancel : kDialogConfirm;
        }
        return;
    }
    if (focus.page == nullptr) {
        return;
    }
    const std::optional<std::size_t> from = Resting(*this, *focus.page, focus.index);
    if (!from) {
        return;
    }
    focus.index = Nearest(*this, *focus.page, *from, dx, dy).value_or(*from);
}

std::optional<Rect> Zandrel::FocusedArea() const {
    if (DialogShown()) {
        return DialogButtonArea(*bangthongbao, DialogFocus(*this));
    }
    const FocusPage* page = FocusPageNow(*this);
    if (page == nullptr) {
        return std::nullopt;
    }
    const std::optional<std::size_t> entry =
        Resting(*this, *page, page == focus.page ? focus.index : page->first);
    if (!entry) {
        return std::nullopt;
    }
    return TargetArea(*this, page->targets[*entry]);
}

std::string_view Zandrel::FocusedName() const {
    if (DialogShown()) {
        return kDialogButtonNames[DialogFocus(*this)];
    }
    const FocusPage* page = FocusPageNow(*this);
    if (page == nullptr) {
        return "null";
    }
    const std::optional<std::size_t> entry =
        Resting(*this, *page, page == focus.page ? focus.index : page->first);
    if (!entry) {
        return "null";
    }
    const FocusTarget& target = page->targets[*entry];
    return target.shopItem >= 0 ? kShopItems[static_cast<std::size_t>(target.shopItem)].key : target.name;
}

void Zandrel::DrawFocus() {
    if (!focus.shown) {
        return;
    }
    const std::optional<Rect> area = FocusedArea();
    if (area) {
        focus.highlight.Draw(*area, tile);
    }
}
