// The two outside-link buttons, run from the title page and the shop: the
// privacy-policy button opens the policy page, the shop's watch-video button
// plays a rewarded video, and the reward gives the player every item still
// on offer.

#include "platform/Platform.h"
#include "shell/AdRequests.h"
#include "shell/Zandrel.h"

namespace {

// The watch-video button shows a new frame every third activity step.
constexpr int kWatchAdSpeed = 3;
// The miner never holds more dynamite than this.
constexpr int kMostDynamite = 99;

// An item's offer flag and the miner's counter it raises, in the shop's order.
struct RewardItem {
    int Zandrel::*offer;
    int NhanVat::*counter;
};
constexpr RewardItem kRewardItems[] = {
    {&Zandrel::hthoamayman, &NhanVat::dhoamayman},
    {&Zandrel::htphao, &NhanVat::dphao},
    {&Zandrel::htdonghothoigian, &NhanVat::ddonghothoigian},
    {&Zandrel::htdaykeothan, &NhanVat::ddaykeothan},
    {&Zandrel::htnuocruavang, &NhanVat::dnuocruavang},
    {&Zandrel::htnuocruakimcuong, &NhanVat::dnuocruakimcuong},
    {&Zandrel::htsachsuutap, &NhanVat::dsachsuutap},
};
constexpr int kOffered = 1;
constexpr int kTaken = 2;

}  // namespace

bool Zandrel::InShop() const {
    return tranghientai == "trangmuaban";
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
    for (const RewardItem& item : kRewardItems) {
        if (this->*item.offer != kOffered) {
            continue;
        }
        this->*item.offer = kTaken;
        if (nvonglao == nullptr) {
            continue;
        }
        int& count = (*nvonglao).*item.counter;
        if (item.counter != &NhanVat::dphao || count < kMostDynamite) {
            ++count;
        }
    }
    VeAnhSoPhaoNo();
}
