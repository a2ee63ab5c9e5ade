/*
 * Keeps the shop's item table as constant data and answers from it which row a draw picks and
 * whether a count may grow. Rows hold pointers to members, so a caller applies them to its own
 * miner or controller to reach the live values.
 */
#include "shell/ShopItems.h"

#include "shell/Zandrel.h"

// The header's extern declaration gives this constexpr array external linkage, so other sources
// can walk it.
constexpr std::array<ShopItem, kShopItemCount> kShopItems = {{
    {"hoamayman", &NhanVat::dhoamayman, &Zandrel::tienhoamayman, &Zandrel::hthoamayman, &Zandrel::hahoamayman,
     1, LuckBagGift::OneMore, "LUCKY FLOWERS", "HOA MAY MẮN", true},
    {"phao", &NhanVat::dphao, &Zandrel::tienphao, &Zandrel::htphao, &Zandrel::haphao, 3, LuckBagGift::OneMore,
     "A FIRECRACKERS", "1 QUẢ PHÁO", false},
    {"donghothoigian", &NhanVat::ddonghothoigian, &Zandrel::tiendonghothoigian, &Zandrel::htdonghothoigian,
     &Zandrel::hadonghothoigian, 2, LuckBagGift::FifteenSeconds, "CLOCK TIME", "Đ.HỒ THỜI GIAN", true},
    {"daykeothan", &NhanVat::ddaykeothan, &Zandrel::tiendaykeothan, &Zandrel::htdaykeothan,
     &Zandrel::hadaykeothan, 4, LuckBagGift::OneMore, "ZIPPERS GOD", "DÂY KÉO THẦN", true},
    {"nuocruavang", &NhanVat::dnuocruavang, &Zandrel::tiennuocruavang, &Zandrel::htnuocruavang,
     &Zandrel::hanuocruavang, 5, LuckBagGift::OneMore, "GOLD WASH", "NƯỚC RỦA VÀNG", true},
    {"nuocruakimcuong", &NhanVat::dnuocruakimcuong, &Zandrel::tiennuocruakimcuong,
     &Zandrel::htnuocruakimcuong, &Zandrel::hanuocruakimcuong, 6, LuckBagGift::OneMore, "DIAMOND WASH",
     "NƯỚC RỦA K.CƯƠNG", true},
    {"sachsuutap", &NhanVat::dsachsuutap, &Zandrel::tiensachsuutap, &Zandrel::htsachsuutap,
     &Zandrel::hasachsuutap, 7, LuckBagGift::OneMore, "BOOK COLLECTION", "SÁCH SƯU TẬP", true},
}};

// Searches by number because row order differs from draw order: draw 2 gives the third row, draw 3
// the second. The result points into the table and stays valid.
const ShopItem* LuckBagItem(int draw) {
    for (const ShopItem& item : kShopItems) {
        if (item.luckBagDraw == draw) {
            return &item;
        }
    }
    return nullptr;
}

bool MayHoldOneMore(const ShopItem& item, int held) {
    // Tested before adding: 98 sticks pass, 99 are refused. The row is recognised by its count
    // member, not its key.
    return item.count != &NhanVat::dphao || held < NhanVat::kMostSticks;
}
