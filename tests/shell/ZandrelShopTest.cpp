/*
 * Plays the shop page frame by frame and checks its offers, prices, purchases, selection, leaving
 * and drawing. Random draws are scripted through the fake's queue where a test needs a known
 * visit, and taps are given in design units. A tap selects, a second tap on the same item starts a
 * blink, and the purchase is made 29 frames later, so the tests count frames on both sides of that
 * point. One test plays random taps against the same rules, and the last class runs the game from
 * its start to check that leaving a level returns to the saved shop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "platform/fake/FakeBackend.h"
#include "shell/BoxGlyphs.h"
#include "shell/ControllerFixture.h"
#include "shell/RendererSlots.h"
#include "shell/Zandrel.h"

namespace {

// Design points inside the item buttons, in table order, and inside the two
// leave buttons.
struct DesignPoint {
    float x;
    float y;
};
// The index is the item's order, 0 to 6, and is shared by kOffers, kPrices, kPriceBounds and the
// constants below; a change of order has to be made in all of them.
constexpr std::array<DesignPoint, 7> kItemPoints = {
    {{67, 314}, {122, 315}, {174, 318}, {255, 333}, {330, 315}, {392, 314}, {460, 316}}};
constexpr DesignPoint kExitPoint{45, 435};
constexpr DesignPoint kContinuePoint{595, 435};
constexpr DesignPoint kNowhere{320, 150};  // on the counter, away from every button

constexpr int kLuckFlower = 0;
constexpr int kDynamite = 1;
constexpr int kClock = 2;
constexpr int kRope = 3;
constexpr int kGoldWash = 4;
constexpr int kDiamondWash = 5;

// The offer flags and the prices of one visit, in table order.
int Zandrel::*const kOffers[7] = {&Zandrel::hthoamayman,      &Zandrel::htphao,
                                  &Zandrel::htdonghothoigian, &Zandrel::htdaykeothan,
                                  &Zandrel::htnuocruavang,    &Zandrel::htnuocruakimcuong,
                                  &Zandrel::htsachsuutap};
// Pointers to members let a loop reach the price of item order as game.*kPrices[order].
int Zandrel::*const kPrices[7] = {&Zandrel::tienhoamayman,      &Zandrel::tienphao,
                                  &Zandrel::tiendonghothoigian, &Zandrel::tiendaykeothan,
                                  &Zandrel::tiennuocruavang,    &Zandrel::tiennuocruakimcuong,
                                  &Zandrel::tiensachsuutap};

// The shop's pictures, by path, at their sizes.
struct Picture {
    const char* path;
    int width;
    int height;
};
constexpr Picture kShopPictures[] = {
    {"HinhAnh/HoaMayMan/1", 65, 72},
    {"HinhAnh/Phao/1", 25, 70},
    {"HinhAnh/Phao/2", 25, 70},
    {"HinhAnh/SachSuuTap/1", 60, 67},
    {"HinhAnh/HinhAnhChu/CThoatVaLuu/1", 70, 70},
    {"HinhAnh/ChuyenTrang/2", 70, 70},
    {"HinhAnh/QuayBanHang", 640, 480},
    {"HinhAnh/HinhAnhChu/CCuaHang/1", 180, 38},
    {"HinhAnh/NenHoiThoai", 320, 146},
    {"HinhAnh/MDThaoNguyen", 640, 400},
};

// A started controller on a 640 × 480 screen with its renderers, pictures,
// buttons, miner and sounds loaded as the end of the intro loads them.
class ZandrelShopTest : public ControllerFixture {
protected:
    void SetUp() override {
        // Glyphs, sounds and pictures have to be in the backend before StartPastLoaders, because
        // the loaders look them up there and a missing image loads as null.
        boxglyphs::Register(fake);
        AddSounds({"AmThanh/AmChon", "AmThanh/AmGapTrung", "AmThanh/AmCanhBao"});
        for (const auto& [path, width, height] : kShopPictures) {
            fake.AddTexture(path, width, height);
        }
        StartPastLoaders();
    }

    void Tap(DesignPoint point) { TapFrame(point.x, point.y); }
    void TapItem(int order) { Tap(kItemPoints[static_cast<std::size_t>(order)]); }

    // Opens the shop with the given offer flags and prices (the level's share
    // included), location 1 and the first greeting, and shows it.
    void OpenShop(const std::array<int, 7>& offers, const std::array<int, 7>& prices) {
        // Queued numbers are handed out in the order of the loader's draws: seven flags, seven
        // prices, the location, the greeting. At least one flag has to be 1, since after seven 2s
        // the loader draws one number more to pick an item, and the rest of the queue would shift
        // by one.
        for (int offer : offers) {
            fake.QueueInts({offer});
        }
        for (int price : prices) {
            // The loader adds 10 per level to the drawn price, so that share is taken off here: a
            // price of 300 on level 2 is queued as 280.
            fake.QueueInts({price - 10 * game.manchoi});
        }
        fake.QueueInts({1, 1});  // location 1, greeting 1
        game.NapVatPham();
        // Shows that the loader made exactly these 16 draws; a number left over would feed some
        // later draw. A failed ASSERT returns from this helper alone, not from the test that
        // called it.
        ASSERT_TRUE(fake.queuedInts.empty());
        // The page shown and the page asked for are set alike, so no change of page is under way.
        game.tranghientai = "trangmuaban";
        game.trangtruocdo = "trangmuaban";
        game.huquaman = std::make_unique<MHieuUngSangToi>(game.ktmanhinh, game.tile);  // no fade running
    }
    // Opens the shop offering only the item of `order` at `price`.
    void OpenShopOffering(int order, int price) {
        std::array<int, 7> offers;
        // 2 means not offered and 1 means offered.
        offers.fill(2);
        offers[static_cast<std::size_t>(order)] = 1;
        std::array<int, 7> prices;
        // The price of an item that is not offered has no effect on the tests, so one value serves
        // for the other six.
        prices.fill(100);
        prices[static_cast<std::size_t>(order)] = price;
        OpenShop(offers, prices);
    }

    // The text last composed by renderer `slot`.
    const std::string& TextOf(std::size_t slot) const { return game.bokytu[slot].scchuoi; }
    // Returns a reference to the controller's own flag, so a later call sees what a purchase has
    // done to it.
    int& Offer(int order) { return game.*kOffers[order]; }
};

// The tables' bounds of each price, the upper one excluded, before the level's share.
constexpr std::array<std::pair<int, int>, 7> kPriceBounds = {
    {{10, 500}, {10, 500}, {100, 2000}, {500, 3000}, {10, 700}, {10, 800}, {10, 500}}};

TEST_F(ZandrelShopTest, EveryVisitOffersSomethingAtPricesThatGrowWithTheLevel) {
    // The levels run from 1 to 40 and start over, with 300 unscripted visits in all. On level 40
    // the share is 400, so the first item's price has to lie from 410 to 899.
    for (int visit = 0; visit < 300; ++visit) {
        game.manchoi = 1 + visit % 40;
        game.NapVatPham();
        // The drawn flags may all be 2, in which case the loader itself has to put one item on
        // offer.
        ASSERT_TRUE(game.IsHaveItem()) << "visit " << visit;
        for (int order = 0; order < 7; ++order) {
            const int share = 10 * game.manchoi;
            const int price = game.*kPrices[order];
            ASSERT_GE(price, kPriceBounds[order].first + share) << "item " << order << ", visit " << visit;
            ASSERT_LT(price, kPriceBounds[order].second + share) << "item " << order << ", visit " << visit;
            ASSERT_TRUE(Offer(order) == 1 || Offer(order) == 2);
        }
        ASSERT_GE(game.diadiem, 1);
        ASSERT_LE(game.diadiem, 5);
    }
}

TEST_F(ZandrelShopTest, AVisitWithNothingDrawnOffersTheItemPickedByItsOrder) {
    // Seven flags of 2 offer nothing, so the eighth number picks the item: 3, counted from 0, is
    // the rope. Then come the seven prices, location 2 and greeting 1, 17 draws in all.
    fake.QueueInts({2, 2, 2, 2, 2, 2, 2, 3, 400, 10, 100, 600, 10, 10, 10, 2, 1});
    game.manchoi = 3;
    game.muctieu = 2300;
    game.nvonglao->diemso = 1250;
    game.nvonglao->dphao = 2;
    game.diemkyluc = 5000;
    game.NapVatPham();
    // The record holds level, money, goal, sticks and high score, in that order and separated by
    // semicolons.
    EXPECT_EQ(fake.prefs["luutrochoi.bmt"], "3;1250;2300;2;5000") << "the game is stored when the shop opens";
    EXPECT_EQ(TextOf(8), "1,250");
    for (int order = 0; order < 7; ++order) {
        EXPECT_EQ(Offer(order), order == kRope ? 1 : 2) << "item " << order;
    }
    // The drawn 400 plus 10 × 3 for the level; the rope's 600 becomes 630 in the same way.
    EXPECT_EQ(game.tienhoamayman, 430);
    EXPECT_EQ(game.tiendaykeothan, 630);
    EXPECT_EQ(game.diadiem, 2);
    EXPECT_EQ(game.hamdsamac->bohinhanh.y, -120) << "the location of the coming level is the background";
    EXPECT_EQ(TextOf(6), game.cauhoithoaita1);
    EXPECT_EQ(TextOf(9), "LV:3");
    EXPECT_EQ(game.tinhtrangmuaban, 1);
}

TEST_F(ZandrelShopTest, BuyingWithExactlyEnoughMoneyLeavesNothing) {
    game.nvonglao->diemso = 20;
    game.amhientai = 0.3f;
    game.kichthuocam = 0;  // muted in the last level: the shop turns the sound back on
    OpenShopOffering(kDynamite, 20);
    // The first tap selects the item, the second starts the blink that ends in the purchase.
    TapItem(kDynamite);
    TapItem(kDynamite);
    // The blink lasts 29 frames after the second tap: nothing is paid after 28, and the next frame
    // completes the purchase.
    Frames(28);
    EXPECT_EQ(game.nvonglao->diemso, 20) << "the purchase waits for the end of the blink";
    Frame();
    EXPECT_EQ(game.nvonglao->diemso, 0);
    EXPECT_EQ(game.nvonglao->dphao, 1);
    EXPECT_EQ(game.htphao, 2) << "a bought item leaves the counter";
    EXPECT_FALSE(game.IsHaveItem());
    ASSERT_EQ(fake.SoundCount("AmThanh/AmGapTrung"), 1);
    EXPECT_FLOAT_EQ(fake.sounds.back().volume, 0.3f);
    EXPECT_EQ(TextOf(8), "0") << "the money text follows";
    EXPECT_EQ(TextOf(5), "1") << "the dynamite count follows";
}

TEST_F(ZandrelShopTest, APurchaseThatCannotBeMadeIsRefusedWithTheWarning) {
    struct Case {
        const char* what;
        int order;
        int price;
        double money;
        int sticks;
    };
    // Each row breaks one condition: the limit of 99 sticks with plenty of money, a price of 900
    // against 899, and a price of 20 against a negative sum.
    const Case cases[] = {
        {"the 100th stick", kDynamite, 20, 100000, 99},
        {"one short of the price", kRope, 900, 899, 0},
        {"a debt", kLuckFlower, 20, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.nvonglao->diemso = c.money;
        game.nvonglao->dphao = c.sticks;
        game.nvonglao->ddaykeothan = 0;
        // The list of played sounds grows over the cases, so it is emptied for the counts below to
        // cover one case.
        fake.sounds.clear();
        OpenShopOffering(c.order, c.price);
        TapItem(c.order);
        TapItem(c.order);
        // 40 frames is longer than the blink of 29, so a purchase that was merely late would show
        // here.
        Frames(40);
        EXPECT_EQ(fake.SoundCount("AmThanh/AmCanhBao"), 1);
        EXPECT_EQ(fake.SoundCount("AmThanh/AmGapTrung"), 0);
        EXPECT_EQ(game.nvonglao->diemso, c.money);
        EXPECT_EQ(game.nvonglao->dphao, c.sticks);
        EXPECT_EQ(game.nvonglao->ddaykeothan, 0);
        EXPECT_EQ(Offer(c.order), 1) << "the item stays offered";
        EXPECT_NE(game.anhcauhoithoai, nullptr);
        // The stick limit is refused with this same sentence, although 100000 is there for a price
        // of 20.
        EXPECT_EQ(TextOf(6), "You don't have enough money!");
    }
}

TEST_F(ZandrelShopTest, TheFirstTapDescribesAnItemAndTheSecondBuysIt) {
    struct Case {
        const char* language;
        int order;
        int price;
        const char* description;
        const char* buttonName;
    };
    const Case cases[] = {
        {"english", kGoldWash, 300, "Items: Gold washg ($300)|Effects: Increase value of golds extra 72%",
         "hanuocruavang"},
        {"tiengviet", kDiamondWash, 45,
         "Vật phẩm: Nước rửa k.cương ($45)|Tác dụng: Tăng giá trị của kim cương lên 52%",
         "hanuocruakimcuong"},
        {"english", kClock, 150, "Items: Clock time ($150)|Effects: Increase 15 seconds.",
         "hadonghothoigian"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        game.ngonngu = c.language;
        game.manchoi = 2;
        // Set again in each pass, because the pass before has spent some of it.
        game.nvonglao->diemso = 1000;
        OpenShopOffering(c.order, c.price);
        TapItem(c.order);
        // More than two blinks long, so a purchase started by the first tap would have been made
        // by now.
        Frames(60);
        EXPECT_EQ(game.nvonglao->diemso, 1000) << "one tap buys nothing";
        EXPECT_EQ(game.ttVatPhamNow, c.buttonName);
        EXPECT_EQ(TextOf(1), c.description);
        EXPECT_NE(game.anhthongtinvatpham, nullptr);
        // Counts as the second tap even after 60 frames: a selection does not run out with time.
        TapItem(c.order);
        Frames(30);
        EXPECT_EQ(game.nvonglao->diemso, 1000 - c.price);
        EXPECT_EQ(Offer(c.order), 2);
    }
}

// The shop with the baked glyphs at their real sizes, so that the
// descriptions wrap as they do on screen.
class ShopDescriptionTest : public ZandrelShopTest {
protected:
    // The base SetUp is deliberately not called: it would register the box glyphs and the plain
    // pictures, and the baked assets take their place here.
    void SetUp() override {
        UseBakedAssets();
        StartPastLoaders();
    }
};

TEST_F(ShopDescriptionTest, EveryDescriptionEndsInsideThePanel) {
    // The inner edge of the description panel's frame in the shop picture.
    constexpr float kPanelLeft = 91;
    // The fixture's screen is 640 × 480, so a design unit is one pixel and these edges compare
    // directly with drawn rectangles. The panel leaves 549 - 91 = 458 by 471 - 395 = 76.
    constexpr float kPanelTop = 395;
    constexpr float kPanelRight = 549;
    constexpr float kPanelBottom = 471;
    for (const char* language : {"english", "tiengviet"}) {
        // Level 999 makes the prices long: the rope's dearest is 3000 - 1 + 10 × 999 = 12989,
        // against 3009 on level 1.
        for (int level : {1, 999}) {
            for (int order = 0; order < 7; ++order) {
                SCOPED_TRACE(std::string(language) + " level " + std::to_string(level) + " item " +
                             std::to_string(order));
                game.ngonngu = language;
                game.manchoi = level;
                // The dearest price the item can have on this level.
                OpenShopOffering(order,
                                 kPriceBounds[static_cast<std::size_t>(order)].second - 1 + 10 * level);
                // One tap is enough, since the first tap describes the item.
                TapItem(order);
                Frames(2);
                ASSERT_NE(game.anhthongtinvatpham, nullptr);
                const MChuoiKyTuAnh& renderer = game.bokytu[kItemInfoSlot];
                EXPECT_FALSE(renderer.TranKhung()) << renderer.scchuoi;
                // Emptied so that the search below sees the draws of a single step.
                fake.draws.clear();
                game.DrawStep();
                // A composed text is found by its texture pointer, as the drawing test further
                // down does too; the pictures there are told apart by path.
                const auto drawn = std::find_if(
                    fake.draws.begin(), fake.draws.end(),
                    [this](const auto& draw) { return draw.texture == game.anhthongtinvatpham.get(); });
                // Has to hold before drawn is dereferenced below.
                ASSERT_NE(drawn, fake.draws.end());
                // The whole frame, and so every line of the text centred in it,
                // lies inside the panel's inner edge.
                EXPECT_GE(drawn->rect.y, kPanelTop);
                EXPECT_LE(drawn->rect.y + drawn->rect.height, kPanelBottom);
                EXPECT_GE(drawn->rect.x, kPanelLeft);
                EXPECT_LE(drawn->rect.x + drawn->rect.width, kPanelRight);
            }
        }
    }
}

TEST_F(ZandrelShopTest, ATapElsewhereCancelsTheSelectionAndHidesTheShopkeepersLine) {
    game.nvonglao->diemso = 1000;
    // Two items are offered, so that the selection can move from one to the other at the end.
    OpenShop({1, 1, 2, 2, 2, 2, 2}, {50, 60, 100, 100, 100, 100, 100});
    ASSERT_NE(game.anhcauhoithoai, nullptr) << "the greeting";
    Tap(kNowhere);
    EXPECT_EQ(game.anhcauhoithoai, nullptr);

    TapItem(kDynamite);
    EXPECT_EQ(game.haphao->slchon, 1);
    Tap(kNowhere);
    EXPECT_EQ(game.haphao->slchon, 0);
    // After the cancel this is a first tap again: it selects and describes, and the 60 frames that
    // follow pass without a purchase.
    TapItem(kDynamite);
    Frames(60);
    EXPECT_EQ(game.nvonglao->diemso, 1000) << "the cancelled tap does not count towards a purchase";
    EXPECT_EQ(game.ttVatPhamNow, "haphao") << "the last description stays";

    TapItem(kLuckFlower);
    EXPECT_EQ(game.ttVatPhamNow, "hahoamayman") << "another item's tap moves the selection";
    EXPECT_EQ(game.haphao->slchon, 0);
}

TEST_F(ZandrelShopTest, ATapInALeaveAreaSaysFarewellOnceAndStopsTheBuying) {
    game.nvonglao->diemso = 900;
    game.diemkyluc = 500;
    OpenShopOffering(kLuckFlower, 50);
    // Pixel y is given here as 480 minus the design y, so 480 - 435 = 45 is the height of the
    // leave buttons. The x of 560 lies on the edge itself, 35 short of kContinuePoint, and does
    // not count as inside.
    fake.PressPointerAtPixel(560, 480 - 435);  // on the area's left edge: outside
    Frame();
    EXPECT_EQ(game.tinhtrangmuaban, 1);
    EXPECT_EQ(game.anhcauhoithoai, nullptr);

    // The farewell takes one draw, and the value 2 picks cauhoithoaita5.
    fake.QueueInts({2});
    Tap(kContinuePoint);
    EXPECT_EQ(game.tinhtrangmuaban, 0);
    EXPECT_EQ(TextOf(6), game.cauhoithoaita5);
    const Zandrel::TextureRef farewell = game.anhcauhoithoai;
    // Continue is still selected, so this tap cancels it and does not select the exit; that takes
    // the separate tap further down.
    Tap(kExitPoint);
    EXPECT_EQ(game.anhcauhoithoai, farewell) << "no second farewell";

    // The item is on offer and affordable, so the leaving state alone keeps it from being
    // selected. The tap still hides the farewell.
    TapItem(kLuckFlower);
    EXPECT_EQ(game.hahoamayman->slchon, 0) << "no item takes taps while leaving";
    EXPECT_EQ(game.anhcauhoithoai, nullptr);

    Tap(kExitPoint);
    EXPECT_EQ(game.hathoatvaluu->slchon, 1);
    // The exit has the same 29-frame blink as a purchase, and the page changes when it ends.
    Frames(29);
    EXPECT_EQ(game.trangtruocdo, "trangdau");
    // 900 is above the old high score of 500, so it replaces it, and the money itself is kept.
    EXPECT_EQ(game.diemkyluc, 900) << "the high score follows the money";
    EXPECT_EQ(game.nvonglao->diemso, 900);
}

TEST_F(ZandrelShopTest, ContinueStartsTheLevelWithTheClockJustBought) {
    game.nvonglao->diemso = 1000;
    OpenShopOffering(kClock, 200);
    TapItem(kClock);
    TapItem(kClock);
    // Lets the purchase complete before continue is tapped, as the time of the level depends on
    // the clock being owned.
    Frames(29);
    ASSERT_EQ(game.nvonglao->ddonghothoigian, 1);
    Tap(kContinuePoint);
    Frames(28);
    EXPECT_EQ(game.trangtruocdo, "trangmuaban");
    Frame();
    EXPECT_EQ(game.trangtruocdo, "trangbaomuctieu");
    // The clock adds 15 seconds, as its description says, to the 60 of a level without it.
    EXPECT_EQ(game.thoigianchoi, 75);
    EXPECT_GT(game.muctieu, 0) << "the level's goal is set";
    EXPECT_GE(game.soluongvatthe, 10);
}

TEST_F(ZandrelShopTest, TheExitTapWhileContinueBlinksOnlyCancelsContinue) {
    OpenShopOffering(kLuckFlower, 50);
    Tap(kContinuePoint);
    ASSERT_EQ(game.hatieptuc->slchon, 1);
    Tap(kExitPoint);
    EXPECT_EQ(game.hatieptuc->slchon, 0);
    EXPECT_EQ(game.hathoatvaluu->slchon, 0) << "not taken while continue was selected";
    // Long enough for either leave button to have finished its blink, had one still been running.
    Frames(40);
    EXPECT_EQ(game.trangtruocdo, "trangmuaban") << "nothing left the shop";

    // The two buttons do not treat each other alike: exit during continue's blink cancels without
    // being selected, while continue during exit's blink cancels it and takes the selection in the
    // same tap.
    Tap(kExitPoint);
    Tap(kContinuePoint);
    EXPECT_EQ(game.hathoatvaluu->slchon, 0) << "continue cancels the exit";
    EXPECT_EQ(game.hatieptuc->slchon, 1);
}

TEST_F(ZandrelShopTest, ANewVisitStartsWithNothingSelectedOrDescribed) {
    game.nvonglao->diemso = 1000;
    OpenShopOffering(kDynamite, 100);
    TapItem(kDynamite);
    Frame();
    // The first 26 characters end with the bracket after the price, so the effect text that
    // follows is not compared.
    ASSERT_EQ(TextOf(1).substr(0, 26), "Items: Firecrackers ($100)");
    // Starts the blink, so that the back key below arrives while a purchase is pending.
    TapItem(kDynamite);
    fake.PressBack();
    Frame();
    ASSERT_EQ(game.trangtruocdo, "trangdau") << "the back key leaves at once, in the blink";
    EXPECT_EQ(game.hathoatvaluu->slchon, 0);

    // A different price from the first visit, so a description left over from it could be told
    // from a new one.
    OpenShopOffering(kDynamite, 250);
    EXPECT_EQ(game.haphao->slchon, 0);
    EXPECT_EQ(game.anhthongtinvatpham, nullptr);
    EXPECT_EQ(game.ttVatPhamOld, "");
    // Twice the length of a blink, so a purchase carried over from the first visit would have
    // shown by now.
    Frames(60);
    EXPECT_EQ(game.nvonglao->diemso, 1000) << "the cut blink buys nothing in the new visit";
    TapItem(kDynamite);
    EXPECT_EQ(TextOf(1).substr(0, 26), "Items: Firecrackers ($250)") << "the new visit's price";
}

TEST_F(ZandrelShopTest, AnItemTakenByTheRewardInItsBlinkDoesNotHoldTheLeaveButtons) {
    game.nvonglao->diemso = 1000;
    OpenShopOffering(kLuckFlower, 50);
    TapItem(kLuckFlower);
    TapItem(kLuckFlower);
    // Called while the purchase blink runs. The flower is the one item on offer, so it is the one
    // the reward takes, and the pending purchase must not charge for it too.
    game.RewardVideo();
    Frames(40);
    EXPECT_EQ(game.nvonglao->diemso, 1000) << "taken for free, not bought as well";
    EXPECT_EQ(game.nvonglao->dhoamayman, 1);
    // Leave buttons can be held back by an item's blink, and the blinking item has just gone from
    // the counter; this tap shows that its selection went with it.
    Tap(kExitPoint);
    EXPECT_EQ(game.hathoatvaluu->slchon, 1) << "the exit takes its tap";
    Frames(29);
    EXPECT_EQ(game.trangtruocdo, "trangdau");
}

TEST_F(ZandrelShopTest, TheBackKeyLeavesForTheTitleWithTheHighScoreRaised) {
    game.nvonglao->diemso = 700;
    game.diemkyluc = 650;
    OpenShopOffering(kLuckFlower, 50);
    // Starts the exit's blink; the back key then leaves without waiting for it and puts the button
    // back to idle.
    Tap(kExitPoint);
    fake.PressBack();
    Frame();
    EXPECT_EQ(game.trangtruocdo, "trangdau");
    EXPECT_EQ(game.diemkyluc, 700);
    EXPECT_EQ(game.hathoatvaluu->slchon, 0);
}

TEST_F(ZandrelShopTest, TheShopDrawsInItsOrder) {
    game.nvonglao->diemso = 1234;
    // Offers the dynamite and the last item in the table, so the other five have to be absent from
    // the draw list.
    OpenShop({2, 1, 2, 2, 2, 2, 1}, {100, 100, 100, 100, 100, 100, 100});
    TapItem(kDynamite);
    fake.draws.clear();
    game.DrawStep();

    std::vector<std::string> names;
    for (const FakeBackend::DrawCall& draw : fake.draws) {
        // The four composed textures are recognised by pointer and get a readable label; the rest
        // go by their path.
        names.push_back(draw.texture == game.anhdiemsonhanvat.get()     ? "money"
                        : draw.texture == game.anhsomanchoi.get()       ? "level"
                        : draw.texture == game.anhthongtinvatpham.get() ? "description"
                        : draw.texture == game.anhcauhoithoai.get()     ? "line"
                                                                        : draw.textureName);
    }
    // The order is back to front. The selected dynamite shows its second image, the unselected
    // book its first.
    const std::vector<std::string> expected = {"HinhAnh/MDThaoNguyen",
                                               "HinhAnh/QuayBanHang",
                                               "HinhAnh/HinhAnhChu/CCuaHang/1",
                                               "money",
                                               "level",
                                               "HinhAnh/Phao/2",
                                               "HinhAnh/SachSuuTap/1",
                                               "HinhAnh/HinhAnhChu/CThoatVaLuu/1",
                                               "HinhAnh/ChuyenTrang/2",
                                               "description"};
    EXPECT_EQ(names, expected) << "the tap hid the greeting, so no bubble";

    // Index 3 is the money, as the comparison above has just checked.
    const FakeBackend::DrawCall& money = fake.draws[3];
    EXPECT_EQ(money.rect.x, 38);
    EXPECT_EQ(money.rect.y, 6);
    EXPECT_EQ(money.rect.height, 36);
    // The text is drawn at its composed width divided by 1.5, rounded to a whole pixel.
    EXPECT_EQ(money.rect.width, static_cast<float>(std::nearbyint(game.anhdiemsonhanvat->width() / 1.5f)));
}

TEST_F(ZandrelShopTest, RandomTapsNeverSpendMoneyThatIsNotThereNorPassNinetyNineSticks) {
    // A fixed seed starts the engine from the same state on each run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    const auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    // Opens a visit with unscripted offers and prices. Below 100 the money is raised to 3000, or
    // the run would soon be unable to buy.
    const auto reopen = [this] {
        if (game.nvonglao->diemso < 100) {
            game.nvonglao->diemso = 3000;
        }
        game.NapVatPham();
        game.tranghientai = "trangmuaban";
        game.trangtruocdo = "trangmuaban";
        game.huquaman = std::make_unique<MHieuUngSangToi>(game.ktmanhinh, game.tile);
    };
    // Two sticks short of the limit, so the run reaches 99 early and spends the rest of its frames
    // testing that it holds.
    game.nvonglao->dphao = 97;
    reopen();
    int purchases = 0;
    for (int frame = 0; frame < 200000; ++frame) {
        // Leaving changes the page asked for at once, and the shop is reopened without waiting for
        // the fade.
        if (game.trangtruocdo != "trangmuaban") {
            reopen();
        }
        // Mostly near the buttons, some anywhere, a few back keys; sparse
        // enough that a blink can run to its end now and then.
        const int roll = static_cast<int>(uniform(0, 1000));
        // 39 rolls in 1000 give an input: 30 near an item, 3 near a leave button, 5 anywhere and 1
        // back key. That is about one in 26 frames, against a blink of 29.
        if (roll < 30) {
            const DesignPoint& item = kItemPoints[static_cast<std::size_t>(roll % 7)];
            fake.PressPointerAtDesign(item.x + uniform(-12, 12), item.y + uniform(-35, 35));
        } else if (roll < 33) {
            // Of 30, 31 and 32 the even rolls go to the exit and 31 goes to continue.
            const DesignPoint& leave = roll % 2 == 0 ? kExitPoint : kContinuePoint;
            fake.PressPointerAtDesign(leave.x + uniform(-40, 40), leave.y + uniform(-40, 40));
        } else if (roll < 38) {
            // The range reaches 20 units beyond the design on each side, so taps off the screen
            // are tried as well.
            fake.PressPointerAtDesign(uniform(-20, 660), uniform(-20, 500));
        } else if (roll < 39) {
            fake.PressBack();
        }
        // Taken after a possible reopen, so the raised money and the new offers of a visit are not
        // mistaken for the effect of the frame below.
        const double moneyBefore = game.nvonglao->diemso;
        std::array<int, 7> offersBefore;
        std::array<int, 7> pricesBefore;
        for (int order = 0; order < 7; ++order) {
            offersBefore[order] = Offer(order);
            pricesBefore[order] = game.*kPrices[order];
        }
        const int sticksBefore = game.nvonglao->dphao;
        Frame();

        ASSERT_GE(game.nvonglao->diemso, 0) << "frame " << frame;
        ASSERT_LE(game.nvonglao->dphao, 99) << "frame " << frame;
        if (game.nvonglao->diemso != moneyBefore) {
            int bought = -1;
            for (int order = 0; order < 7; ++order) {
                // A flag going from 1 to 2 within a frame marks the item sold.
                if (offersBefore[order] == 1 && Offer(order) == 2) {
                    ASSERT_EQ(bought, -1) << "one purchase per step, frame " << frame;
                    bought = order;
                }
            }
            ASSERT_NE(bought, -1) << "money changed without a purchase, frame " << frame;
            // Compared with the price noted before the frame, which is what the player was shown.
            ASSERT_EQ(moneyBefore - game.nvonglao->diemso, pricesBefore[bought]) << "frame " << frame;
            // For another item the stick count is not looked at; for the dynamite it has to grow
            // by exactly one.
            ASSERT_TRUE(bought != kDynamite || game.nvonglao->dphao == sticksBefore + 1);
            ++purchases;
        }
    }
    EXPECT_GE(purchases, 10) << "the taps reached the counter";
    EXPECT_EQ(game.nvonglao->dphao, 99) << "the limit was reached and held";
}

}  // namespace

namespace {

// The whole game from its start, run frame by frame through the entry points.
class ShopRoundTripTest : public ::testing::Test {
protected:
    // No pictures are added, so images load as null and the whole round trip runs without them.
    FakeBackend fake;
    Zandrel game;

    // Runs the steps in the order of a real frame: a press made beforehand is read by InputStep
    // and acted on by ActivityStep, and NextFrame then moves the fake on.
    void Frame() {
        game.InputStep();
        game.ActivityStep();
        game.DrawStep();
        fake.NextFrame();
    }
    void Tap(float x, float y) {
        fake.PressPointerAtDesign(x, y);
        Frame();
    }
    // Runs frames until `page` shows with no fade running.
    void RunUntil(std::string_view page) {
        // The limit turns a page that does not arrive into a failure instead of an endless loop.
        // FAIL returns from this helper, not from the test.
        for (int frame = 0; frame < 2000; ++frame) {
            if (game.tranghientai == page && game.huquaman->chay == 0 && game.huquaman->hutoidan) {
                return;
            }
            Frame();
        }
        FAIL() << "no " << page << ", still on " << game.tranghientai;
    }
    void PlayToTheShop() {
        Tap(207, 211);  // the title page's play button
        RunUntil("trangmuaban");
    }
};

TEST_F(ShopRoundTripTest, SaveAndExitThenPlayReturnsToTheShopOfTheSameLevel) {
    game.StartUp();
    // A press on the intro skips it.
    Tap(320, 240);
    RunUntil("trangdau");
    game.manchoi = 3;
    game.muctieu = 2300;
    game.nvonglao->diemso = 1250;
    game.nvonglao->dphao = 2;
    PlayToTheShop();
    // The last field is the high score, still 500 although the money is 1250: opening the shop
    // stores it as it stands.
    ASSERT_EQ(fake.prefs["luutrochoi.bmt"], "3;1250;2300;2;500");

    // From here on the live values differ from the stored ones, so the checks at the end can tell
    // which of the two came back.
    game.nvonglao->diemso = 0;  // everything spent
    Tap(595, 435);              // continue
    RunUntil("trangsanchoi");
    // The level opens with a scroll, and the menu button is tapped once that has reached its end
    // at 220.
    while (game.chaykeoman < 220) {
        Frame();
    }
    game.nvonglao->diemso += 400;  // points of the level in progress
    game.nvonglao->dphao = 0;
    Tap(609, 46);  // the menu button
    // One frame more than the 29 of a button's blink, after which the menu is open.
    for (int step = 0; step < 30; ++step) {
        Frame();
    }
    ASSERT_EQ(game.hienthithucdon, 1);
    Tap(320, 240);  // save and exit
    RunUntil("trangdau");
    Frame();  // the title page takes its first input: the reset, then the saved game

    PlayToTheShop();
    // These are the values of the stored record: neither the spent money, nor the 400 points, nor
    // the used sticks of the abandoned level count.
    EXPECT_EQ(game.manchoi, 3);
    EXPECT_EQ(game.nvonglao->diemso, 1250) << "the money saved on entering that shop";
    EXPECT_EQ(game.nvonglao->dphao, 2);
    EXPECT_EQ(game.muctieu, 2300);
    EXPECT_EQ(game.tinhtrangmuaban, 1);
    EXPECT_TRUE(game.IsHaveItem()) << "a new visit with its own offers";
}

}  // namespace
