// The random-input soak: the whole program, run as `zandrel --headless`
// runs it (the settings, the SDL backend, the ad and consent services, the
// consent screen handing over to the game, the main loop), driven by random
// input for many frames, with the game's invariants checked after every
// frame.
//
// Input: taps inside and outside the design area, the back key, and taps
// again at points where a tap once changed what the game showed (another
// page, a dialog, an ad closed) towards what has been seen least, so that
// the soak finds its way through buttons, dialogs, the shop and play
// without knowing any page. When the game quits (its exit dialog), it is started again on
// the same data folder. Prints the frames run, the activity steps, the pages
// visited and the peak memory after the first frame, after 1% of the frames
// (the pictures loaded) and at the end; ends
// with status 1 at the first broken invariant, naming the frame and seed.
//
//   soak --frames 1000000 --seed 7 --assets DIR --settings config/zandrel.json
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/GameLoop.h"
#include "app/GameScreenObject.h"
#include "platform/TempFolder.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/PageNames.h"

namespace {

// After this many frames without a dialog and without a tap, every press
// delay has run out and the input layer must be back at the page's.
constexpr int kSettledFrames = 240;
// A tap counts as leading somewhere when the page changes within this many frames.
constexpr int kTapEffectFrames = 120;
constexpr std::size_t kMostRememberedTaps = 64;
// Objects are in the field, on the surface or on the rope; a parked one may
// stick out beside a miner who walked to the edge.
constexpr int kFieldSlack = 120;

struct Settings {
    long frames = 20000;
    unsigned seed = 1;
    std::string assets;
    std::string settingsFile;  // the program's settings (ads, consent); empty for its defaults
    int width = 160;           // small: the soak is about the game's logic, not about filling pixels
    int height = 120;
};

// Where the soak's summary goes: the stdout it was started with.
std::FILE* soakOut = stdout;

std::optional<Settings> ReadArguments(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--frames") {
            settings.frames = std::strtol(value.c_str(), nullptr, 10);
        } else if (name == "--seed") {
            settings.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (name == "--assets") {
            settings.assets = value;
        } else if (name == "--settings") {
            settings.settingsFile = value;
        } else {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0 || settings.frames < 1 || settings.assets.empty()) {
        return std::nullopt;
    }
    return settings;
}

// Peak resident memory of this process so far, in megabytes.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024;
        }
    }
    return 0;
}

// The first broken invariant of the game's state, or nothing.
std::optional<std::string> BrokenInvariant(const Zandrel& game, int framesSettled) {
    if (std::find(kAllPages.begin(), kAllPages.end(), game.tranghientai) == kAllPages.end()) {
        return "tranghientai is \"" + game.tranghientai + "\", not one of the ten pages";
    }
    if (game.nvonglao != nullptr) {
        if (game.nvonglao->diemso < 0) {
            return "the money is " + std::to_string(game.nvonglao->diemso);
        }
        if (game.nvonglao->dphao < 0 || game.nvonglao->dphao > NhanVat::kMostSticks) {
            return "the dynamite count is " + std::to_string(game.nvonglao->dphao);
        }
    }
    const bool dialogOpen = game.bangthongbao != nullptr && game.bangthongbao->TinhTrangHienThi();
    if (!dialogOpen && framesSettled >= kSettledFrames && game.chisolop != 1) {
        return "the input layer is " + std::to_string(game.chisolop) + " with no dialog open";
    }
    for (std::size_t i = 0; i < game.mangvatthe.size(); ++i) {
        const VatThe* object = game.mangvatthe[i].get();
        if (object == nullptr || object->anhien != 1) {
            continue;
        }
        const int centreX = object->toadox + object->chieurong / 2;
        const int centreY = object->toadoy + object->chieudai / 2;
        if (centreX < -kFieldSlack || centreX > kDesignWidth + kFieldSlack || centreY < 0 ||
            centreY > kDesignHeight) {
            return "object " + std::to_string(i) + " is centred at (" + std::to_string(centreX) + ", " +
                   std::to_string(centreY) + "), outside the field";
        }
    }
    return std::nullopt;
}

// Drives one run of the program after another (a new one when the game
// quits) until the frames are done.
class Soak : public FrameObserver {
public:
    explicit Soak(const Settings& settings) : settings_(settings), random_(settings.seed) {}

    int Run() {
        Application::Options options;
        options.headless = true;
        options.width = settings_.width;
        options.height = settings_.height;
        options.assetsDir = settings_.assets;
        options.dataDir = data_.File("data");
        options.settingsFile = settings_.settingsFile;
        for (bool first = true; framesRun_ < settings_.frames && !failed_; first = false) {
            restarts_ += first ? 0 : 1;
            stepsBefore_ += stepsOfRun_;
            stepsOfRun_ = 0;
            options.seed = random_();
            if (const int status = Application::Run(options, this); status != 0) {
                std::fprintf(stderr, "soak: the program ended with status %d\n", status);
                return status;
            }
        }
        if (failed_) {
            return 1;
        }
        std::string pages;
        for (const std::string_view page : kAllPages) {
            if (visited_.contains(std::string(page))) {
                pages += (pages.empty() ? "" : " ") + std::string(page);
            }
        }
        std::fprintf(soakOut,
                     "soak: %ld frames, %lld activity steps, %d restarts, %zu of %zu pages visited: %s\n",
                     framesRun_, static_cast<long long>(stepsBefore_ + stepsOfRun_), restarts_,
                     visited_.size(), kAllPages.size(), pages.c_str());
        std::fprintf(
            soakOut,
            "soak: peak memory %.1f MB after the first frame, %.1f MB after 1%% of the frames, %.1f MB at "
            "the end\n",
            startPeak_, warmPeak_, PeakMegabytes());
        return 0;
    }

    void BeforeFrame(SdlBackend& backend) override {
        // Per frame: the back key once in 1000 (rarely enough that the exit
        // dialog, and a restart, are not the soak's main business, and that a
        // page stays long enough for its buttons to be found), a tap 60 times.
        const int roll = std::uniform_int_distribution<int>(0, 999)(random_);
        if (roll < 1) {
            backend.InjectBackPress();
        } else if (roll < 61) {
            Tap(backend, ChooseTapPoint());
        }
    }

    bool AfterFrame(const GameLoop& loop) override {
        ++framesRun_;
        stepsOfRun_ = loop.steps;
        // The consent screen comes first, without the game; the game screen follows.
        if (const Zandrel* game = GameScreenObject::FindController()) {
            const bool dialogOpen = game->bangthongbao != nullptr && game->bangthongbao->TinhTrangHienThi();
            framesSettled_ = dialogOpen || lastTapFrame_ == framesRun_ ? 0 : framesSettled_ + 1;
            if (const std::optional<std::string> broken = BrokenInvariant(*game, framesSettled_)) {
                std::fprintf(stderr, "soak: frame %ld (seed %u): %s\n", framesRun_, settings_.seed,
                             broken->c_str());
                failed_ = true;
                return false;
            }
            visited_.insert(game->tranghientai);
            // What a tap may change that the soak can see: the page, a dialog
            // opening or closing, a full-screen ad or the consent form
            // covering the game or going away.
            const std::string look = game->tranghientai + (dialogOpen ? "+dialog" : "") +
                                     (GameLoop::GameCovered() ? "+covered" : "");
            if (look != lastLook_) {
                RememberTapThatLedHere(lastLook_, look);
                lastLook_ = look;
                ++arrivals_[look];
            }
        }
        if (framesRun_ == 1) {
            startPeak_ = PeakMegabytes();
        }
        if (framesRun_ == std::max(1L, settings_.frames / 100)) {
            warmPeak_ = PeakMegabytes();  // the pictures of the pages seen so far are loaded
        }
        return framesRun_ < settings_.frames;
    }

private:
    // A third of the taps go again where a tap once led from what the game
    // shows now to something seen less often (towards pages rarely reached,
    // never back to the ones most visited); the others fall anywhere.
    Point ChooseTapPoint() {
        std::uniform_real_distribution<float> unit(0, 1);
        if (unit(random_) < 0.3f) {
            if (const std::optional<Point> known = TapTowardsTheLeastSeen()) {
                std::uniform_real_distribution<float> jitter(-3, 3);
                return {known->x + jitter(random_), known->y + jitter(random_)};
            }
        }
        if (unit(random_) < 0.15f) {
            // Outside the design area, or at its very edges.
            std::uniform_real_distribution<float> wideX(-100, kDesignWidth + 100);
            std::uniform_real_distribution<float> wideY(-100, kDesignHeight + 100);
            return {wideX(random_), wideY(random_)};
        }
        return {unit(random_) * kDesignWidth, unit(random_) * kDesignHeight};
    }

    std::optional<Point> TapTowardsTheLeastSeen() {
        const auto from = knownTaps_.find(lastLook_);
        if (from == knownTaps_.end()) {
            return std::nullopt;
        }
        // Each tap whose target has been seen no more often than here, with
        // odds the smaller the more often its target has been seen.
        const long here = arrivals_[lastLook_];
        std::vector<double> odds;
        for (const KnownTap& tap : from->second) {
            const long there = arrivals_[tap.leadsTo];
            odds.push_back(there <= here ? 1.0 / static_cast<double>(1 + there) : 0.0);
        }
        if (std::all_of(odds.begin(), odds.end(), [](double odd) { return odd == 0; })) {
            return std::nullopt;
        }
        return from->second[std::discrete_distribution<std::size_t>(odds.begin(), odds.end())(random_)].at;
    }

    void Tap(SdlBackend& backend, Point design) {
        const float width = static_cast<float>(backend.ScreenWidth());
        const float height = static_cast<float>(backend.ScreenHeight());
        backend.InjectPointerPress(
            {design.x * width / kDesignWidth, height - design.y * height / kDesignHeight});
        lastTap_ = design;
        lastTapFrame_ = framesRun_ + 1;  // the press lands in the coming frame
    }

    void RememberTapThatLedHere(const std::string& from, const std::string& to) {
        if (lastTapFrame_ == 0 || framesRun_ - lastTapFrame_ > kTapEffectFrames) {
            return;
        }
        std::vector<KnownTap>& taps = knownTaps_[from];
        for (KnownTap& tap : taps) {
            if (tap.leadsTo == to) {
                tap.at = lastTap_;  // the latest place that did it
                return;
            }
        }
        if (taps.size() < kMostRememberedTaps) {
            taps.push_back({lastTap_, to});
        }
    }

    // A tap that once changed what the game showed: where, and to what.
    struct KnownTap {
        Point at;
        std::string leadsTo;
    };

    Settings settings_;
    std::mt19937 random_;
    TempFolder data_;
    std::int64_t stepsBefore_ = 0;  // activity steps of the runs before this one
    std::int64_t stepsOfRun_ = 0;
    long framesRun_ = 0;
    int restarts_ = 0;
    bool failed_ = false;
    int framesSettled_ = 0;
    std::string lastLook_;  // page, dialog and cover after the last frame
    Point lastTap_;
    long lastTapFrame_ = 0;
    std::map<std::string, std::vector<KnownTap>> knownTaps_;  // by what the game showed before the tap
    std::map<std::string, long> arrivals_;                    // how often the game came to show each
    std::set<std::string> visited_;
    double startPeak_ = 0;
    double warmPeak_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // The program's own lines (the ad services', the store's) would drown the
    // soak's: they go nowhere, and the soak writes to the stdout it was given.
    std::fflush(stdout);
    const int given = ::dup(STDOUT_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    ::dup2(nowhere, STDOUT_FILENO);
    ::close(nowhere);
    soakOut = ::fdopen(given, "w");
    const std::optional<Settings> settings = ReadArguments(argc, argv);
    if (!settings) {
        std::fprintf(stderr, "usage: soak --assets DIR [--settings FILE] [--frames N] [--seed N]\n");
        return 2;
    }
    return Soak(*settings).Run();
}
