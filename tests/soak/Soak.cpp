// The random-input soak: the whole game, as the program runs it (the SDL
// backend headless, the game screen, the main loop), driven by random input
// for many frames, with the game's invariants checked after every frame.
//
// Input: taps inside and outside the design area, the back key, and taps
// again at points where a tap once led to another page (so that the soak
// finds its way through buttons, dialogs, the shop and play without knowing
// any page). When the game quits (its exit dialog), it is started again on
// the same data folder. Prints the frames run, the activity steps, the pages
// visited and the peak memory after the first frame, after 1% of the frames
// (the pictures loaded) and at the end; ends
// with status 1 at the first broken invariant, naming the frame and seed.
//
//   soak --frames 1000000 --seed 7 --assets DIR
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

#include "app/GameLoop.h"
#include "app/GameScreenObject.h"
#include "platform/ScreenDriver.h"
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
    int width = 160;  // small: the soak is about the game's logic, not about filling pixels
    int height = 120;
};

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

class Soak {
public:
    explicit Soak(const Settings& settings) : settings_(settings), random_(settings.seed) {}

    int Run() {
        if (!Start()) {
            return 2;
        }
        double startPeak = 0;
        double warmPeak = 0;
        std::string lastPage;
        for (long frame = 1; frame <= settings_.frames; ++frame) {
            if (loop_->Ended()) {
                ++restarts_;
                Stop();
                if (!Start()) {
                    return 2;
                }
            }
            InjectInput(frame);
            loop_->RunFrame();
            ++framesRun_;
            const Zandrel* game = GameScreenObject::FindController();
            if (game == nullptr) {
                std::fprintf(stderr, "soak: frame %ld (seed %u): no game screen\n", frame, settings_.seed);
                return 1;
            }
            const bool dialogOpen = game->bangthongbao != nullptr && game->bangthongbao->TinhTrangHienThi();
            framesSettled_ = dialogOpen || lastTapFrame_ == frame ? 0 : framesSettled_ + 1;
            if (const std::optional<std::string> broken = BrokenInvariant(*game, framesSettled_)) {
                std::fprintf(stderr, "soak: frame %ld (seed %u): %s\n", frame, settings_.seed,
                             broken->c_str());
                return 1;
            }
            if (game->tranghientai != lastPage) {
                lastPage = game->tranghientai;
                visited_.insert(lastPage);
                RememberTapThatLedHere(frame);
            }
            if (frame == 1) {
                startPeak = PeakMegabytes();
            }
            if (frame == settings_.frames / 100) {
                warmPeak = PeakMegabytes();  // the pictures of the pages seen so far are loaded
            }
        }
        const std::int64_t steps = stepsBefore_ + loop_->steps;
        Stop();
        std::string pages;
        for (const std::string_view page : kAllPages) {
            if (visited_.contains(std::string(page))) {
                pages += (pages.empty() ? "" : " ") + std::string(page);
            }
        }
        std::printf("soak: %ld frames, %lld activity steps, %d restarts, %zu of %zu pages visited: %s\n",
                    framesRun_, static_cast<long long>(steps), restarts_, visited_.size(), kAllPages.size(),
                    pages.c_str());
        std::printf(
            "soak: peak memory %.1f MB after the first frame, %.1f MB after 1%% of the frames, %.1f MB at "
            "the end\n",
            startPeak, warmPeak, PeakMegabytes());
        return 0;
    }

private:
    bool Start() {
        previous_ = InstallBackend(&backend_);
        SdlBackendOptions options;
        options.headless = true;
        options.width = settings_.width;
        options.height = settings_.height;
        options.assetsDir = settings_.assets;
        options.dataDir = data_.File("data");
        std::string error;
        if (!backend_.Open(options, error)) {
            std::fprintf(stderr, "soak: cannot open the backend: %s\n", error.c_str());
            return false;
        }
        backend_.SeedRandom(random_());
        ClearScheduledCalls();
        GameScreenObject::Register([this] { backend_.FixScreenSize(); });
        LoadScreen(GameScreenObject::kScreenName);
        ApplyScreenChanges();
        loop_.emplace(backend_, 32);
        return true;
    }

    void Stop() {
        stepsBefore_ += loop_->steps;
        loop_.reset();
        ResetScreens();
        ClearScheduledCalls();
        backend_.Close();
        InstallBackend(previous_);
    }

    void InjectInput(long frame) {
        // Per frame: the back key 3 times in 1000 (rarely enough that the exit
        // dialog, and a restart, are not the soak's main business), a tap 60.
        const int roll = std::uniform_int_distribution<int>(0, 999)(random_);
        if (roll < 3) {
            backend_.InjectBackPress();
        } else if (roll < 63) {
            Tap(ChooseTapPoint(), frame);
        }
    }

    Point ChooseTapPoint() {
        std::uniform_real_distribution<float> unit(0, 1);
        if (!productiveTaps_.empty() && unit(random_) < 0.5f) {
            const Point remembered = productiveTaps_[std::uniform_int_distribution<std::size_t>(
                0, productiveTaps_.size() - 1)(random_)];
            std::uniform_real_distribution<float> jitter(-3, 3);
            return {remembered.x + jitter(random_), remembered.y + jitter(random_)};
        }
        if (unit(random_) < 0.15f) {
            // Outside the design area, or at its very edges.
            std::uniform_real_distribution<float> wideX(-100, kDesignWidth + 100);
            std::uniform_real_distribution<float> wideY(-100, kDesignHeight + 100);
            return {wideX(random_), wideY(random_)};
        }
        return {unit(random_) * kDesignWidth, unit(random_) * kDesignHeight};
    }

    void Tap(Point design, long frame) {
        const float width = static_cast<float>(backend_.ScreenWidth());
        const float height = static_cast<float>(backend_.ScreenHeight());
        backend_.InjectPointerPress(
            {design.x * width / kDesignWidth, height - design.y * height / kDesignHeight});
        lastTap_ = design;
        lastTapFrame_ = frame;
    }

    void RememberTapThatLedHere(long frame) {
        if (lastTapFrame_ == 0 || frame - lastTapFrame_ > kTapEffectFrames) {
            return;
        }
        if (productiveTaps_.size() < kMostRememberedTaps) {
            productiveTaps_.push_back(lastTap_);
        } else {
            productiveTaps_[std::uniform_int_distribution<std::size_t>(0, kMostRememberedTaps - 1)(random_)] =
                lastTap_;
        }
    }

    Settings settings_;
    std::mt19937 random_;
    TempFolder data_;
    SdlBackend backend_;
    PlatformBackend* previous_ = nullptr;
    std::optional<GameLoop> loop_;
    std::int64_t stepsBefore_ = 0;
    long framesRun_ = 0;
    int restarts_ = 0;
    int framesSettled_ = 0;
    Point lastTap_;
    long lastTapFrame_ = 0;
    std::vector<Point> productiveTaps_;
    std::set<std::string> visited_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Settings> settings = ReadArguments(argc, argv);
    if (!settings) {
        std::fprintf(stderr, "usage: soak --assets DIR [--frames N] [--seed N]\n");
        return 2;
    }
    return Soak(*settings).Run();
}
