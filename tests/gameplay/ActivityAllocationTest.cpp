// The play field's per-step work (walking creatures, the swing, the rope out
// and in, the hit test, a catch, the keg blast, the explosion animation) and
// its drawing (objects, miner, rope, hook, explosion) allocate nothing.
// Counted by replacing the global allocation operators of this test program;
// they count only while a test asks them to. Sounds and draws go to a backend
// that counts them without recording them, so that only the game's own work
// is measured.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "MineWorld.h"

namespace {

using allocationcounter::allocations;
using allocationcounter::counting;

class SilentSounds : public FakeBackend {
public:
    int played = 0;
    int drawn = 0;
    void PlaySound(const SoundClip&, float) override { ++played; }
    void DrawTexture(const Rect&, const Texture&, const DrawMatrix&) override { ++drawn; }
};

TEST(ActivityAllocation, PlayStepsAllocateNothing) {
    MineWorld world;
    Zandrel& game = world.game;
    game.nvonglao = world.Miner();
    game.amgaptrung = std::make_shared<SoundClip>("AmThanh/AmGapTrung");
    game.ambomno = std::make_shared<SoundClip>("AmThanh/AmBomNo");
    game.manchoi = 16;
    auto nugget = world.Object(1, 250, 300, 104, 88);
    auto keg = world.Object(16, 120, 380, 40, 44);
    // The creatures walk below the rows both casts reach.
    auto creature = world.Object(33, 400, 390, 46, 42);
    auto slowCreature = world.Object(35, 500, 385, 40, 50);
    game.mangvatthe = {nugget, keg, creature, slowCreature};
    SilentSounds sounds;

    // The draw step of the field: every object, then the miner over them,
    // drawn between two steps as a window draws them.
    SetStepBlend(0.5f);
    const auto Draw = [&] {
        for (const auto& vatthe : game.mangvatthe) {
            vatthe->HienThi();
        }
        game.nvonglao->HienThi();
    };
    // Casts must be requested by a tap; the taps themselves are input, not
    // counted here.
    const auto run = [&](int angle, int steps) {
        game.nvonglao->gocxoay = angle;
        sounds.PressPointerAtDesign(320, 400);
        game.nvonglao->CatchInputThaDayKeo(game.kichthuocam);
        sounds.NextFrame();
        counting = true;
        for (int step = 0; step < steps; ++step) {
            world.PlayStep();
            for (const auto& vatthe : game.mangvatthe) {
                if (vatthe->soanhthanhphan > 1 && vatthe->anhien == 1) {
                    vatthe->HoatCanh();
                }
            }
            Draw();
        }
        counting = false;
    };
    run(360, 500);  // the nugget: caught, reeled in at 1 per step, scored and parked
    EXPECT_EQ(nugget->toadoy + nugget->chieudai, 180);
    run(394, 300);  // the keg: caught, blast, empty return
    EXPECT_EQ(keg->anhien, 2);
    game.nvonglao->dphao = 1;
    counting = true;
    game.nvonglao->SuDungPhaoNo();
    for (int step = 0; step < 8; ++step) {
        world.PlayStep();
        Draw();
    }
    counting = false;
    SetStepBlend(1);
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(sounds.played, 10);
    EXPECT_GT(sounds.drawn, 1000);
}

}  // namespace

namespace {

// The play page through the controller's entry points: the running field with
// a cast, the HUD and the progress bar allocate nothing on the steps where
// no HUD text changes (the clock's text is made once a second, the score's
// when it changes).
TEST(ActivityAllocation, ThePlayPageAllocatesNothingWhileItsTextsStayTheSame) {
    SilentSounds sounds;
    Zandrel game;
    game.StartUp();
    game.NapCacBoKyTu();
    game.NapHinhAnh();
    game.NapNgonNgu();
    game.tranghientai = game.trangtruocdo = "trangsanchoi";
    game.huquaman->HieuUngVao();
    game.chaykeoman = 220;
    game.muctieu = 1000;
    game.nvonglao->dphao = 2;
    game.mangvatthe.clear();
    game.RefreshChangedHudText();
    sounds.PressPointerAtDesign(320, 400);
    game.InputStep();
    sounds.NextFrame();
    int quiet = 0;
    SetStepBlend(0.5f);  // drawn between two steps, as a window draws
    for (int step = 0; step < 120; ++step) {
        const int before = allocations;
        counting = true;
        game.ActivityStep();
        game.DrawStep();
        counting = false;
        if (game.chaytg != 0) {
            EXPECT_EQ(allocations, before) << "step " << step;
            ++quiet;
        }
    }
    SetStepBlend(1);
    EXPECT_EQ(game.nvonglao->dangthadaykeo, 1) << "the rope is out";
    EXPECT_GT(quiet, 100);
}

}  // namespace
