// An advertising service that runs here without a network, on the platform
// calls alone, so that every backend can host it.
//
// Loads answer after a set delay with an ad, an error, nothing at all, or
// two ads. A banner is a strip drawn over the game at the top or bottom of
// the screen while it is shown. An interstitial or a rewarded video covers
// the screen with a house-ad picture and a close control in its top-right
// corner, which the back key and a press of the keyboard or the gamepad
// stand for; the rewarded video runs a countdown, shown as a bar along its
// bottom edge, and reports its reward when the countdown is over. Closing a
// video before then forfeits the reward. While full-screen content shows, the
// main loop suspends the game (CoversGame). The program creates the service,
// installs it with InstallAdService and keeps it for the whole run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/AdService.h"
#include "platform/Texture.h"

// How a simulated load answers.
enum class SimulatedLoadAnswer { Ad, Error, Never, Twice };

struct SimulatedAdSettings {
    float loadDelaySeconds = 1.0f;  // time from a load to its answer
    SimulatedLoadAnswer interstitialLoad = SimulatedLoadAnswer::Ad;
    SimulatedLoadAnswer rewardedLoad = SimulatedLoadAnswer::Ad;
    SimulatedLoadAnswer bannerLoad = SimulatedLoadAnswer::Ad;  // Twice acts as Ad: a banner has no callback
    bool showFails = false;      // every show fails to open its full-screen content
    float rewardSeconds = 5.0f;  // the rewarded video's countdown
    int rewardReports = 1;       // how often the reward is reported, 0.2 s apart
    std::string rewardType = "items";
    double rewardAmount = 1;
    bool debug = false;  // log what the service does
};

// Resource paths of the pictures the service draws.
struct SimulatedAdArt {
    std::string interstitial;  // full-screen house ad
    std::string video;         // the rewarded video's house ad
    std::string banner;        // the banner strip
    std::string closeControl;  // the close control of full-screen content
};

class SimulatedAdService : public AdService {
public:
    // Time between two reports of one reward, and between the answers of a
    // load that answers twice.
    static constexpr float kRepeatSeconds = 0.2f;

    SimulatedAdService(SimulatedAdSettings settings, SimulatedAdArt art);
    ~SimulatedAdService() override;
    SimulatedAdService(const SimulatedAdService&) = delete;
    SimulatedAdService& operator=(const SimulatedAdService&) = delete;

    void Initialize(std::function<void()> onComplete) override;
    void LoadRewardedAd(std::string_view unitId, const AdRequest& request, RewardedLoaded callback) override;
    void LoadInterstitialAd(std::string_view unitId, const AdRequest& request,
                            InterstitialLoaded callback) override;
    std::shared_ptr<BannerView> CreateBannerView(std::string_view unitId, AdSize size,
                                                 AdPosition position) override;

    bool CoversGame() const override;
    void OverlayInput() override;
    void DrawOverlay() override;

    // The parts the ads share with their service (defined in the .cpp file).
    class FullScreen;
    class Banner;

    SimulatedAdSettings settings;

    // For the state dump and tests: whether full-screen content shows and
    // whether a banner strip is drawn.
    bool BannerVisible() const;
    // Pixel rectangles (origin top-left) of the banner strip and the close control.
    Rect BannerRect(AdPosition position) const;
    Rect CloseRect() const;

private:
    void Debug(std::string_view message) const;
    // Schedules a load's answers on the main loop; `answer(ok)` runs once, or
    // twice for Twice, with ok false for Error.
    void ScheduleAnswer(std::string_view unitId, SimulatedLoadAnswer answer,
                        std::function<void(bool ok)> deliver);
    // Loads an interstitial or a rewarded video (`Ad`, a class of the .cpp
    // file): after the delay, `callback` gets the ad or the error.
    template <class Ad, class Loaded>
    void LoadFullScreen(std::string_view unitId, SimulatedLoadAnswer answer, Loaded callback);
    void Close();
    const std::shared_ptr<Texture>& Picture(std::shared_ptr<Texture>& slot, const std::string& path);

    SimulatedAdArt art_;
    std::shared_ptr<FullScreen> showing_;         // the full-screen content on screen, or null
    std::vector<std::weak_ptr<Banner>> banners_;  // every banner view made
    std::shared_ptr<Texture> interstitialPicture_;
    std::shared_ptr<Texture> videoPicture_;
    std::shared_ptr<Texture> bannerPicture_;
    std::shared_ptr<Texture> closePicture_;
    std::shared_ptr<Texture> bar_;  // one gold pixel, stretched into the countdown bar
    int nextAd_ = 1;                // numbers the ads for their response information
};
