// The two outside-link buttons, run from the title page and the shop: the
// privacy-policy button opens the policy page, the shop's watch-video button
// plays a rewarded video, and the reward gives the player every item still
// on offer.

#include "platform/Platform.h"
#include "shell/AdRequests.h"
#include "shell/ShopItems.h"
#include "shell/Zandrel.h"

namespace {

// The watch-video button shows a new frame every third activity step.
constexpr int kWatchAdSpeed = 3;

}  // namespace

bool Zandrel::InShop() const {
    return tranghientai == kShopPage;
}

void Zandrel::CatchInputShareGames() {
    if (!mang) {
        return;
    }
    if (!InShop()) {
        if (policy != nullptr) {
            policy->KichHoatThuong(chisolop, "ttdpolicy", luachon, kichthuocam);
        }
    } else if (IsHaveItem() && watchad != nullptr) {
        watchad->KichHoatThuong(chisolop, "ttdwatchad", luachon, kichthuocam);
    }
}

void Zandrel::HoatDongShareGames() {
    if (!mang) {
        return;
    }
    if (InShop()) {
        if (!IsHaveItem()) {
            return;
        }
        if (luachon == "ttdwatchad" && AdRequests::instance != nullptr) {
            AdRequests::instance->showRewardVideo();
        }
        if (watchad != nullptr) {
            watchad->ChayAnhDong(kWatchAdSpeed);
        }
    } else if (luachon == "ttdpolicy") {
        OpenUrl(dungham.privacyPolicyAddress);
    }
}

void Zandrel::HienThiShareGames() {
    if (!mang) {
        return;
    }
    if (!InShop()) {
        if (policy != nullptr) {
            policy->HienThiThuong();
        }
    } else if (IsHaveItem() && watchad != nullptr) {
        watchad->HienThiThuong();
    }
}

void Zandrel::RewardVideo() {
    for (const ShopItem& item : kShopItems) {
        if (this->*item.offer != kItemOffered) {
            continue;
        }
        this->*item.offer = kItemNotOffered;
        if (nvonglao == nullptr) {
            continue;
        }
        int& count = (*nvonglao).*item.count;
        if (MayHoldOneMore(item, count)) {
            ++count;
        }
    }
    VeAnhSoPhaoNo();
}
