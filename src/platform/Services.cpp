// The installed advertising and consent services, and the silent ones that
// stand in for them while none is installed.

#include "platform/AdService.h"
#include "platform/ConsentService.h"
#include "platform/Platform.h"

namespace {

class SilentBannerView : public BannerView {
public:
    void LoadAd(const AdRequest&) override {}
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
};

// Initialises, and then never answers a load.
class SilentAdService : public AdService {
public:
    void Initialize(std::function<void()> onComplete) override {
        if (onComplete) {
            onComplete();
        }
    }
    void LoadRewardedAd(std::string_view, const AdRequest&, RewardedLoaded) override {}
    void LoadInterstitialAd(std::string_view, const AdRequest&, InterstitialLoaded) override {}
    std::shared_ptr<BannerView> CreateBannerView(std::string_view, AdSize, AdPosition) override {
        return std::make_shared<SilentBannerView>();
    }
};

// Never answers an update or a load; no form is available.
class SilentConsentService : public ConsentService {
public:
    void Update(const ConsentRequestParameters&, std::function<void(const FormError*)>) override {}
    bool IsConsentFormAvailable() const override { return false; }
    void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, const FormError*)>) override {}
    ConsentStatus GetConsentStatus() const override { return ConsentStatus::Unknown; }
};

struct ServiceState {
    SilentAdService silentAds;
    SilentConsentService silentConsent;
    AdService* ads = &silentAds;
    ConsentService* consent = &silentConsent;
};

ServiceState& State() {
    static ServiceState state;
    return state;
}

}  // namespace

void InstallAdService(AdService* service) {
    State().ads = service != nullptr ? service : &State().silentAds;
}

AdService& CurrentAdService() {
    return *State().ads;
}

void InstallConsentService(ConsentService* service) {
    State().consent = service != nullptr ? service : &State().silentConsent;
}

ConsentService& CurrentConsentService() {
    return *State().consent;
}
