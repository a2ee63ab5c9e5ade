// The seven shop items, one row each, in the fixed order that every loop,
// draw and priority of the shop follows. Each row names the item's key (its
// button name), the miner's count of it, the controller's price, offer state
// and button fields, the luck-bag draw that gives it and the name that draw
// shows, and whether it lasts one level only.
//
// The field names follow from the key by their prefixes: `tien` + key is the
// price, `ht` + key the offer state, `ha` + key the button and `d` + key the
// miner's count ("phao": tienphao, htphao, haphao, dphao).
//
// Walked by the miner (luck-bag rewards, the level reset), the state dump and
// the shop. Gameplay reads it with the controller known only by name.
#pragma once

#include <array>
#include <memory>
#include <string_view>

class HinhAnh;
class NhanVat;
class Zandrel;

// What a luck bag gives when its draw names the item.
enum class LuckBagGift {
    OneMore,         // one more of the item
    FifteenSeconds,  // 15 more seconds of level time (the time clock)
};

struct ShopItem {
    std::string_view key;                       // button name, and the suffix of every field name
    int NhanVat::*count;                        // the miner's count held (d + key)
    int Zandrel::*price;                        // price in this visit (tien + key)
    int Zandrel::*offer;                        // offer state (ht + key)
    std::unique_ptr<HinhAnh> Zandrel::*button;  // item button (ha + key)
    int luckBagDraw;                            // the luck-bag draw 1..7 that gives the item
    LuckBagGift gift;                           // what that draw gives
    std::string_view englishReward;             // the draw's name in the value label, English
    std::string_view vietnameseReward;          // the same in Vietnamese
    bool lastsOneLevel;                         // the miner's level reset clears the count
};

// An item's offer state in the shop.
inline constexpr int kItemOffered = 1;     // on offer and not yet taken
inline constexpr int kItemNotOffered = 2;  // not offered in this visit, or already taken

inline constexpr int kShopItemCount = 7;
extern const std::array<ShopItem, kShopItemCount> kShopItems;

// The item that luck-bag draw `draw` gives, or null for a draw of money.
const ShopItem* LuckBagItem(int draw);

// Whether the miner, holding `held` of the item, may take one more: only the
// dynamite has a limit, 99 sticks.
bool MayHoldOneMore(const ShopItem& item, int held);
