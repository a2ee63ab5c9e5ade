// Smooth motion on the real game: headless on the SDL backend, the main loop
// blending its drawing as a window does, driven by scripts with `frame`
// lines at 60 and 144 frames a second. What is drawn is read from the
// backend's draw calls: the hook's turn, and where the objects and the miner
// stand when a catch arrives and when a level starts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "app/GameLoop.h"
#include "app/GameScreenObject.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/ScreenDriver.h"
#include "platform/TempFolder.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/PageNames.h"

namespace {

// The SDL backend, keeping every draw call of the frame being drawn.
class DrawProbe : public SdlBackend {
public:
    struct Draw {
        const Texture* texture;
        Rect rect;
        DrawMatrix matrix;
    };
    std::vector<Draw> draws;

    void BeginDraw() override {
        draws.clear();
        SdlBackend::BeginDraw();
    }
    void DrawTexture(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) override {
        draws.push_back({&texture, pixelRect, matrix});
        SdlBackend::DrawTexture(pixelRect, texture, matrix);
    }

    // The draws of `texture` in the last frame.
    std::vector<Draw> DrawsOf(const Texture* texture) const {
        std::vector<Draw> found;
        for (const Draw& draw : draws) {
            if (draw.texture == texture) {
                found.push_back(draw);
            }
        }
        return found;
    }
};

// The game screen on a headless 640 × 480 probe (one pixel per design unit),
// its loop blending or not, run by scripts.
class Game {
public:
    explicit Game(bool blend) {
        previous_ = InstallBackend(&probe);
        SdlBackendOptions options;
        options.headless = true;
        options.width = kDesignWidth;
        options.height = kDesignHeight;
        options.assetsDir = ZANDREL_ASSETS_DIR;
        options.dataDir = folder_.File("data");
        std::string error;
        opened = probe.Open(options, error);
        EXPECT_TRUE(opened) << error;
        probe.SeedRandom(1);
        GameScreenObject::Register([this] { probe.FixScreenSize(); });
        LoadScreen(GameScreenObject::kScreenName);
        ApplyScreenChanges();
        controller = GameScreenObject::FindController();
        loop.blend = blend;
    }
    ~Game() {
        ResetScreens();
        ClearScheduledCalls();
        probe.Close();
        InstallBackend(previous_);
    }

    // Runs `text` to its end, calling `afterFrame` after every frame.
    void Run(std::string_view text, const std::function<void()>& afterFrame = {}) {
        std::string error;
        const std::optional<Script> script = Script::Parse(text, "motion.txt", error);
        ASSERT_TRUE(script) << error;
        ScriptRunner runner(loop);
        runner.Start(*script);
        std::int64_t frames = loop.frames;
        while (runner.Step()) {
            if (afterFrame && loop.frames != frames) {
                afterFrame();
            }
            frames = loop.frames;
        }
        ASSERT_EQ(runner.status(), 0) << runner.failure;
    }

    DrawProbe probe;
    GameLoop loop{probe, 32};
    Zandrel* controller = nullptr;
    bool opened = false;

private:
    TempFolder folder_;
    PlatformBackend* previous_ = nullptr;
};

// From the title page through the shop to a level whose play field has
// opened: the hook swings from 360 towards 448.
constexpr std::string_view kToThePlayField =
    "until trangdau 400\ntap 207 211\nuntil trangmuaban 400\ntap 595 435\nuntil trangsanchoi 400\nsteps 45\n";

// The hook's turn in the last frame, degrees from straight down (the open
// hook image is drawn once, turned around its pivot).
float DrawnHookTurn(const Game& game) {
    const std::vector<DrawProbe::Draw> hooks = game.probe.DrawsOf(game.controller->nvonglao->daumoc1.get());
    EXPECT_EQ(hooks.size(), 1u);
    if (hooks.empty()) {
        return NAN;
    }
    const DrawMatrix& m = hooks.front().matrix;
    return std::atan2(m.b, m.a) * 180.0f / std::numbers::pi_v<float>;
}

// The hook's turn in each of `frames` frames of `seconds` (as a script
// writes them), while it swings.
std::vector<float> SwingFrames(bool blend, const std::string& seconds, int frames) {
    Game game(blend);
    if (!game.opened) {
        return {};
    }
    game.Run(kToThePlayField);
    std::vector<float> turns;
    game.Run("frame " + seconds + " " + std::to_string(frames) + "\n",
             [&] { turns.push_back(DrawnHookTurn(game)); });
    return turns;
}

// The frame-to-frame changes of the longest run of frames that all turn the
// same way: one swing from end to end. Its first and last changes are left
// out, as the swing's pause at either end may fall within them.
std::vector<float> ChangesOverOneSwing(const std::vector<float>& turns) {
    std::vector<float> longest;
    std::vector<float> run;
    for (std::size_t i = 1; i < turns.size(); ++i) {
        const float change = turns[i] - turns[i - 1];
        if (!run.empty() && (change == 0 || (change > 0) != (run.back() > 0))) {
            run.clear();
        }
        if (change != 0) {
            run.push_back(change);
        }
        if (run.size() > longest.size()) {
            longest = run;
        }
    }
    if (longest.size() < 2) {
        return {};
    }
    return {longest.begin() + 1, longest.end() - 1};
}

TEST(SmoothMotion, TheDrawnHookTurnsEvenlyOnEveryFrameAt60And144FramesASecond) {
    // Each about 213 activity steps: more than a swing from one end to the other.
    const struct {
        std::string seconds;
        int perSecond;
        int frames;
    } rates[] = {{"0.016666668", 60, 400}, {"0.0069444445", 144, 960}};
    for (const auto& rate : rates) {
        const int perSecond = rate.perSecond;
        SCOPED_TRACE(std::to_string(perSecond) + " frames a second");
        const std::vector<float> turns = SwingFrames(true, rate.seconds, rate.frames);
        const std::vector<float> changes = ChangesOverOneSwing(turns);
        // A whole swing, from one end (±88 degrees) to the other, at 2 degrees a step.
        float swept = 0;
        for (const float change : changes) {
            swept += change;
        }
        ASSERT_GT(std::abs(swept), 170.0f);
        const float mean = swept / static_cast<float>(changes.size());
        EXPECT_NEAR(std::abs(mean), 2.0f * 32 / static_cast<float>(perSecond), 0.01f);
        for (std::size_t i = 0; i < changes.size(); ++i) {
            ASSERT_NEAR(changes[i], mean, 0.1f * std::abs(mean)) << "change " << i;
        }
    }
}

// The measure above tells the stepping apart: drawn at the latest step, the
// hook stands still in nearly half the frames of a swing at 60 a second.
TEST(SmoothMotion, UnblendedTheHookStandsStillInManyFrames) {
    const std::vector<float> turns = SwingFrames(false, "0.016666668", 400);
    ASSERT_EQ(turns.size(), 400u);
    int still = 0;
    for (std::size_t i = 1; i < turns.size(); ++i) {
        still += turns[i] == turns[i - 1] ? 1 : 0;
    }
    EXPECT_GT(still, 150);
    EXPECT_LT(ChangesOverOneSwing(turns).size(), 5u);
}

// Whether the object is drawn exactly at the place the game state holds,
// unturned.
bool DrawnWhereItStands(const Game& game, const VatThe& vatthe) {
    const Rect place =
        vatthe.dungham.BoHinhAnh(static_cast<float>(vatthe.toadox), static_cast<float>(vatthe.toadoy),
                                 static_cast<float>(vatthe.chieurong), static_cast<float>(vatthe.chieudai),
                                 vatthe.tiledanrong, vatthe.tiledandai);
    for (const DrawProbe::Draw& draw : game.probe.DrawsOf(vatthe.anhhienthi.get())) {
        const Point topLeft = draw.matrix.Apply({draw.rect.x, draw.rect.y});
        const Point bottomRight =
            draw.matrix.Apply({draw.rect.x + draw.rect.width, draw.rect.y + draw.rect.height});
        if (topLeft == Point{place.x, place.y} &&
            bottomRight == Point{place.x + place.width, place.y + place.height}) {
            return true;
        }
    }
    return false;
}

// A jump by rule is drawn where it lands: a catch that arrives is drawn
// parked at once, never between the hook and its place on the surface, and
// a level start draws its new field and the miner back at his start, never
// between where the last level left them and where the new one has them.
TEST(SmoothMotion, ACatchArrivingAndALevelStartDrawNoInBetweenGhost) {
    Game game(true);
    ASSERT_TRUE(game.opened);
    game.Run(kToThePlayField);
    const Zandrel& zandrel = *game.controller;
    const NhanVat& miner = *zandrel.nvonglao;

    // Every still object not on the hook stands where the state has it, in
    // every frame. The level's objects are gold nuggets, which never walk.
    int arrivals = 0;
    const auto objectsWhereTheyStand = [&] {
        if (zandrel.tranghientai != kPlayPage || zandrel.PlaySubState() == "opening") {
            return;  // the field is not drawn
        }
        for (const auto& vatthe : zandrel.mangvatthe) {
            if (vatthe->anhien != kAnHienShown || vatthe->tenvatthe == "rong" ||
                vatthe == miner.vattheduockeo) {
                continue;
            }
            ASSERT_EQ(vatthe->kieudongtinh, 0);
            ASSERT_TRUE(DrawnWhereItStands(game, *vatthe))
                << "object at " << vatthe->toadox << ", " << vatthe->toadoy << " after frame "
                << game.loop.frames;
        }
    };
    const auto watchCatch = [&, held = false]() mutable {
        objectsWhereTheyStand();
        arrivals += held && miner.vattheduockeo == nullptr ? 1 : 0;
        held = miner.vattheduockeo != nullptr;
    };
    // The cast catches a nugget, which comes in slowly and is parked.
    game.Run("tap 320 400\nframe 0.016666668 300\n", watchCatch);
    ASSERT_EQ(arrivals, 1) << "the catch arrived while watched";

    // The miner walks to the left, then the in-play menu starts a new game,
    // whose first level is reached from the title page again.
    game.Run("tap 100 120\nframe 0.016666668 150\n", objectsWhereTheyStand);
    ASSERT_LT(miner.toadoxnv, 100);
    game.Run(
        "tap 609 46\nframe 0.016666668 90\ntap 320 200\nuntil trangdau 400\n"
        "tap 207 211\nuntil trangmuaban 400\ntap 595 435\nuntil trangsanchoi 400\n");
    ASSERT_EQ(miner.toadoxnv, 270);

    // From its first frames the new field is drawn as it stands, and so is
    // the miner, back at his start.
    const Rect minerAt = miner.dungham.BoHinhAnh(270, 97, 99, 83, miner.tiledanrong, miner.tiledandai);
    int minerFrames = 0;
    game.Run("frame 0.016666668 120\n", [&] {
        objectsWhereTheyStand();
        for (const DrawProbe::Draw& draw : game.probe.DrawsOf(miner.anhhienthi.get())) {
            EXPECT_TRUE(draw.rect == minerAt)
                << "drawn at " << draw.rect.x << ", " << draw.rect.y << " after frame " << game.loop.frames;
            ++minerFrames;
        }
    });
    EXPECT_GT(minerFrames, 30) << "the field opened and the miner was drawn";
}

}  // namespace
