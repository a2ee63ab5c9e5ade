/*
 * Plays the part of an ad service with scheduled calls: a load is answered after a delay, and
 * events and rewards arrive later in the same way. Full-screen content lives in one slot,
 * showing_, which Open fills and Close empties; while it is filled, OverlayInput counts the time
 * and watches for closing, and DrawOverlay draws the ad in place of the banners. The settings
 * choose how loads and shows turn out. The calls are scheduled under the service's own pointer, so
 * that its destructor can cancel them.
 */
#include "platform/simulated/SimulatedAdService.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/Platform.h"
#include "platform/simulated/OverlayKeys.h"

namespace {

// The standard banner, in design units, centred along its screen edge.
constexpr float kBannerWidth = 320;
constexpr float kBannerHeight = 50;
// The close control's side and its distance from the top-right corner.
constexpr float kCloseSide = 40;
constexpr float kCloseMargin = 8;
constexpr float kCountdownBarHeight = 8;
constexpr Color32 kCountdownBarColour{255, 220, 110, 255};

// The error codes the simulated service answers with.
const AdError kNoFill{3, "No fill: the service has no ad to give."};
const AdError kInvalidUnit{1, "Invalid request: the ad unit identifier is empty."};
const AdError kShowFailed{4, "The ad failed to show its full-screen content."};
const AdError kNotReady{5, "The ad is not ready to be shown (already shown or destroyed)."};
const AdError kOtherShowing{6, "Another ad's full-screen content is showing."};

}  // namespace

// What an interstitial and a rewarded video share in the simulation: the
// ad's number and unit, its show state and countdown, and the events it
// raises. A destroyed ad can no longer be shown; content already on screen
// stays until it is closed, and its events still arrive.
class SimulatedAdService::FullScreen {
public:
    FullScreen(SimulatedAdService& service, bool video, int number, std::string unitId)
        : service(service), video(video), number(number), unitId(std::move(unitId)) {}
    virtual ~FullScreen() = default;
    // The ad as the holder of its event callbacks, so that Open and Close can raise events without
    // knowing which kind of ad they handle.
    virtual FullScreenAd& Events() = 0;

    // Nothing resets either flag, so an ad is shown at most once and stays unusable after Destroy.
    // Another ad being on screen does not count here; Open tests that itself.
    bool Showable() const { return !shown && !destroyed; }
    std::string Info() const {
        return std::string(video ? "rewarded" : "interstitial") + " house ad " + std::to_string(number) +
               " for unit " + unitId;
    }
    // Opens the content, or raises the failed event when it cannot.
    void Open(std::shared_ptr<FullScreen> self, std::function<void(const Reward&)> onEarned);

    SimulatedAdService& service;
    const bool video;
    const int number;
    const std::string unitId;
    bool shown = false;
    bool destroyed = false;
    // Advanced by OverlayInput and read for the countdown bar only. The reward is timed by its
    // scheduled calls, not by this.
    float elapsed = 0;  // seconds on screen
};

namespace {

// Joins the game's interface to the shared FullScreen state. LoadFullScreen reads the two
// constants to build the ad and to word its log line.
class SimulatedInterstitial : public InterstitialAd, public SimulatedAdService::FullScreen {
public:
    static constexpr bool kVideo = false;
    static constexpr std::string_view kName = "an interstitial";
    using FullScreen::FullScreen;
    FullScreenAd& Events() override { return *this; }
    bool CanShowAd() const override { return Showable(); }
    std::string ResponseInfo() const override { return Info(); }
    void Destroy() override { destroyed = true; }
    void Show() override;
    // Set by LoadFullScreen right after the ad is made, as Show needs an owning pointer to pass to
    // Open. It is weak because a shared one would keep the ad alive forever.
    std::weak_ptr<SimulatedInterstitial> self;
};

class SimulatedRewarded : public RewardedAd, public SimulatedAdService::FullScreen {
public:
    static constexpr bool kVideo = true;
    static constexpr std::string_view kName = "a rewarded video";
    using FullScreen::FullScreen;
    FullScreenAd& Events() override { return *this; }
    bool CanShowAd() const override { return Showable(); }
    std::string ResponseInfo() const override { return Info(); }
    void Destroy() override { destroyed = true; }
    void Show(std::function<void(const Reward& reward)> onUserEarnedReward) override;
    std::weak_ptr<SimulatedRewarded> self;
};

void SimulatedInterstitial::Show() {
    // The empty function is never called, since Open returns before the rewards when the ad is not
    // a video.
    Open(self.lock(), {});
}

void SimulatedRewarded::Show(std::function<void(const Reward& reward)> onUserEarnedReward) {
    Open(self.lock(), std::move(onUserEarnedReward));
}

}  // namespace

void SimulatedAdService::FullScreen::Open(std::shared_ptr<FullScreen> self,
                                          std::function<void(const Reward&)> onEarned) {
    // The first reason that fits wins: an ad already shown answers kNotReady even when showFails
    // is set. A refusal leaves shown as it was, so an ad turned away because another one is
    // showing can be tried again later.
    const AdError* failure = !Showable()                   ? &kNotReady
                             : service.settings.showFails  ? &kShowFailed
                             : service.showing_ != nullptr ? &kOtherShowing
                                                           : nullptr;
    if (failure != nullptr) {
        service.Debug("show failed: " + Info());
        // Events arrive on the main loop, after the caller has set its callbacks.
        ScheduleCall(&service, "event", 0, [self, error = *failure] {
            if (self->Events().onAdFullScreenContentFailed) {
                self->Events().onAdFullScreenContentFailed(error);
            }
        });
        return;
    }
    service.Debug("showing " + Info());
    shown = true;
    elapsed = 0;
    // Owns the ad while it is on screen, so the content stays even if the game drops its own
    // pointer.
    service.showing_ = self;
    if (!video) {
        return;
    }
    const Reward reward{service.settings.rewardType, service.settings.rewardAmount};
    for (int report = 0; report < service.settings.rewardReports; ++report) {
        // With rewardSeconds at 5 and two reports, the first is due at 5 seconds and the second
        // kRepeatSeconds later; with no reports the video never pays. The name "reward" lets Close
        // cancel whatever is still waiting, and the captured self keeps the ad behind this alive
        // until then.
        const float due = service.settings.rewardSeconds + kRepeatSeconds * static_cast<float>(report);
        ScheduleCall(&service, "reward", due, [this, self, onEarned, reward] {
            service.Debug("reward earned: " + Info());
            if (onEarned) {
                onEarned(reward);
            }
        });
    }
}

class SimulatedAdService::Banner : public BannerView {
public:
    Banner(SimulatedAdService& service, std::string unitId, AdPosition position)
        : service(service), unitId(std::move(unitId)), position(position) {}

    void LoadAd(const AdRequest&) override {
        service.Debug("loading a banner for unit " + unitId);
        // Two loads in a row make the generation 1 and then 2; the first answer still carries 1
        // and is dropped. The captured owner keeps the banner alive until its answer comes. A
        // failed reload clears loaded and so takes a banner already on screen away.
        ++generation;
        service.ScheduleAnswer(unitId, service.settings.bannerLoad,
                               [this, alive = self.lock(), wanted = generation](bool ok) {
                                   // Only the answer to the latest load counts.
                                   if (wanted == generation && !destroyed) {
                                       loaded = ok;
                                   }
                               });
    }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void Destroy() override {
        destroyed = true;
        loaded = false;
    }

    SimulatedAdService& service;
    const std::string unitId;
    const AdPosition position;
    std::weak_ptr<Banner> self;
    int generation = 0;
    bool loaded = false;
    bool visible = true;  // a new banner view shows itself once loaded
    bool destroyed = false;
};

SimulatedAdService::SimulatedAdService(SimulatedAdSettings settings, SimulatedAdArt art)
    : settings(std::move(settings)), art_(std::move(art)) {}

SimulatedAdService::~SimulatedAdService() {
    // The waiting calls hold plain pointers and references to this service, so none may run after
    // it is gone.
    CancelScheduledCalls(this);
}

void SimulatedAdService::Debug(std::string_view message) const {
    if (settings.debug) {
        Log("[ads] " + std::string(message));
    }
}

void SimulatedAdService::Initialize(std::function<void()> onComplete) {
    Debug("initialising");
    // Scheduled even with no delay, so that the callback runs from the main loop like the other
    // events.
    ScheduleCall(this, "initialise", 0, [onComplete = std::move(onComplete)] {
        if (onComplete) {
            onComplete();
        }
    });
}

void SimulatedAdService::ScheduleAnswer(std::string_view unitId, SimulatedLoadAnswer answer,
                                        std::function<void(bool ok)> deliver) {
    // No call is scheduled, so the loader's callback never runs and the game has to cope with
    // silence.
    if (answer == SimulatedLoadAnswer::Never) {
        return;
    }
    // An empty unit fails whatever the settings ask for, and a failure is delivered once, even
    // under Twice. A good Twice delivers a second time, kRepeatSeconds after the first.
    const bool ok = !unitId.empty() && answer != SimulatedLoadAnswer::Error;
    const int answers = ok && answer == SimulatedLoadAnswer::Twice ? 2 : 1;
    for (int i = 0; i < answers; ++i) {
        ScheduleCall(this, "load", settings.loadDelaySeconds + kRepeatSeconds * static_cast<float>(i),
                     [deliver, ok] { deliver(ok); });
    }
}

template <class Ad, class Loaded>
void SimulatedAdService::LoadFullScreen(std::string_view unitId, SimulatedLoadAnswer answer,
                                        Loaded callback) {
    Debug("loading " + std::string(Ad::kName) + " for unit " + std::string(unitId));
    // A copy, because the text behind the view may be gone when the answer arrives.
    const std::string unit(unitId);
    ScheduleAnswer(unitId, answer, [this, unit, callback](bool ok) {
        if (!ok) {
            callback(nullptr, unit.empty() ? &kInvalidUnit : &kNoFill);
            return;
        }
        // Made anew at each delivery, so a Twice answer calls the callback with two separate ads,
        // each with its own number.
        auto ad = std::make_shared<Ad>(*this, Ad::kVideo, nextAd_++, unit);
        ad->self = ad;
        callback(ad, nullptr);
    });
}

void SimulatedAdService::LoadInterstitialAd(std::string_view unitId, const AdRequest&,
                                            InterstitialLoaded callback) {
    LoadFullScreen<SimulatedInterstitial>(unitId, settings.interstitialLoad, std::move(callback));
}

void SimulatedAdService::LoadRewardedAd(std::string_view unitId, const AdRequest&, RewardedLoaded callback) {
    LoadFullScreen<SimulatedRewarded>(unitId, settings.rewardedLoad, std::move(callback));
}

std::shared_ptr<BannerView> SimulatedAdService::CreateBannerView(std::string_view unitId, AdSize,
                                                                 AdPosition position) {
    auto banner = std::make_shared<Banner>(*this, std::string(unitId), position);
    banner->self = banner;
    // The list only watches banners and does not own them: one that the game has let go of
    // disappears from the screen, and its dead entry is swept out here.
    std::erase_if(banners_, [](const std::weak_ptr<Banner>& entry) { return entry.expired(); });
    banners_.push_back(banner);
    return banner;
}

bool SimulatedAdService::CoversGame() const {
    return showing_ != nullptr;
}

// Uses the same test as DrawOverlay but leaves showing_ aside, so it can be true while a
// full-screen ad hides the banners.
bool SimulatedAdService::BannerVisible() const {
    return std::any_of(banners_.begin(), banners_.end(), [](const std::weak_ptr<Banner>& entry) {
        const std::shared_ptr<Banner> banner = entry.lock();
        return banner != nullptr && banner->loaded && banner->visible && !banner->destroyed;
    });
}

// Measured from the top of the screen. Width and height scale separately: at twice the design
// width and height the strip is 640 by 100 pixels, with half of the leftover width on each side.
Rect SimulatedAdService::BannerRect(AdPosition position) const {
    const float width = static_cast<float>(ScreenWidth());
    const float height = static_cast<float>(ScreenHeight());
    const float stripWidth = kBannerWidth * width / kDesignWidth;
    const float stripHeight = kBannerHeight * height / kDesignHeight;
    return {(width - stripWidth) / 2, position == AdPosition::Top ? 0 : height - stripHeight, stripWidth,
            stripHeight};
}

// Scaled by the height alone in both directions, so it stays square. At a scale of 2 it is 80
// pixels wide, starts 96 pixels from the right edge and 16 from the top, which leaves 16 on the
// right.
Rect SimulatedAdService::CloseRect() const {
    const float width = static_cast<float>(ScreenWidth());
    const float scale = static_cast<float>(ScreenHeight()) / kDesignHeight;
    const float side = kCloseSide * scale;
    return {width - (kCloseSide + kCloseMargin) * scale, kCloseMargin * scale, side, side};
}

void SimulatedAdService::OverlayInput() {
    if (showing_ == nullptr) {
        return;
    }
    // Adds one frame's time, so this must run once per frame or the bar drifts from the reward's
    // timing.
    showing_->elapsed += DeltaTime();
    // The keyboard and the gamepad close it as a tap on the close control
    // does: the back key (Escape, Backspace, the gamepad's B) or a press
    // (Enter, Space, A, Start).
    if (OverlayBackPressed() || OverlayPressPressed()) {
        Close();
        return;
    }
    if (!PointerPressed()) {
        return;
    }
    const Point pointer = PointerPosition();
    // The pointer counts upwards from the bottom while CloseRect counts down from the top: on a
    // screen 1000 high, a pointer y of 970 becomes 30.
    const Point topDown{pointer.x, static_cast<float>(ScreenHeight()) - pointer.y};
    if (Contains(CloseRect(), topDown)) {
        Close();
    }
}

// Needs content on screen, since it uses the ad without a null test; OverlayInput checks that
// first. The slot is emptied before the closed event is scheduled, so a handler of that event can
// show the next ad without meeting kOtherShowing.
void SimulatedAdService::Close() {
    std::shared_ptr<FullScreen> closed = std::move(showing_);
    showing_.reset();
    // A video closed before its countdown is over earns nothing.
    CancelScheduledCalls(this, "reward");
    Debug("closed " + closed->Info());
    // Scheduled under another name than the rewards, so cancelling those leaves it alone. The
    // captured pointer keeps the ad alive until the event is raised.
    ScheduleCall(this, "event", 0, [closed] {
        if (closed->Events().onAdFullScreenContentClosed) {
            closed->Events().onAdFullScreenContentClosed();
        }
    });
}

// Loads a picture at its first use and keeps it in the slot. An empty path leaves the slot null,
// and a slot still null is tried again at the next draw.
const std::shared_ptr<Texture>& SimulatedAdService::Picture(std::shared_ptr<Texture>& slot,
                                                            const std::string& path) {
    if (slot == nullptr && !path.empty()) {
        slot = LoadTexture(path);
    }
    return slot;
}

void SimulatedAdService::DrawOverlay() {
    const DrawMatrix saved = GetDrawMatrix();
    // The rectangles here are in screen pixels, so the game's own matrix is set aside and put back
    // at the end.
    SetDrawMatrix(DrawMatrix{});
    const float width = static_cast<float>(ScreenWidth());
    const float height = static_cast<float>(ScreenHeight());
    if (showing_ == nullptr) {
        for (const std::weak_ptr<Banner>& entry : banners_) {
            const std::shared_ptr<Banner> banner = entry.lock();
            if (banner != nullptr && banner->loaded && banner->visible && !banner->destroyed) {
                DrawTexture(BannerRect(banner->position), Picture(bannerPicture_, art_.banner));
            }
        }
    } else {
        const bool video = showing_->video;
        // Drawn from back to front: the picture fills the screen, then the close control and a
        // video's bar go over it.
        DrawTexture({0, 0, width, height}, video ? Picture(videoPicture_, art_.video)
                                                 : Picture(interstitialPicture_, art_.interstitial));
        DrawTexture(CloseRect(), Picture(closePicture_, art_.closeControl));
        if (video) {
            // One coloured pixel, made once and stretched to the size of the bar at each draw.
            if (bar_ == nullptr) {
                bar_ = NewTexture(1, 1);
                bar_->Fill(kCountdownBarColour);
                bar_->ApplyPixels();
            }
            // The bar grows from the left: 3 of 10 seconds fill 0.3 of the width, and it stays
            // full once the time is up. A rewardSeconds of 0 gives a full bar instead of a
            // division by zero.
            const float share = settings.rewardSeconds > 0
                                    ? std::clamp(showing_->elapsed / settings.rewardSeconds, 0.0f, 1.0f)
                                    : 1.0f;
            const float barHeight = kCountdownBarHeight * height / kDesignHeight;
            DrawTexture({0, height - barHeight, width * share, barHeight}, bar_);
        }
    }
    SetDrawMatrix(saved);
}
