// The shop's frames allocate nothing while nothing changes on the counter:
// an open shop, and one with an item selected and described once. Counted
// by replacing the global allocation operators of this test program; draws
// and sounds go to a backend that counts them without recording them.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "platform/fake/FakeBackend.h"
#include "shell/BoxGlyphs.h"
#include "shell/Zandrel.h"

namespace {

class CountingBackend : public FakeBackend {
public:
    int drawn = 0;
    void PlaySound(const SoundClip&, float) override {}
    void DrawTexture(const Rect&, const Texture&, const DrawMatrix&) override { ++drawn; }
};

TEST(ShopAllocation, ShopFramesAllocateNothingWhileTheCounterStaysTheSame) {
    CountingBackend backend;
    boxglyphs::Register(backend);
    Zandrel game;
    game.StartUp();
    game.NapCacBoKyTu();
    game.NapHinhAnh();
    game.NapNgonNgu();
    backend.QueueInts({1, 1, 1, 1, 1, 1, 1});  // every item on offer
    game.NapVatPham();
    game.tranghientai = "trangmuaban";
    game.trangtruocdo = "trangmuaban";
    game.huquaman = std::make_unique<MHieuUngSangToi>(game.ktmanhinh, game.tile);
    const auto frame = [&] {
        game.InputStep();
        game.ActivityStep();
        game.DrawStep();
        backend.NextFrame();
    };
    frame();
    {
        allocationcounter::Scope scope;
        for (int step = 0; step < 100; ++step) {
            frame();
        }
        EXPECT_EQ(scope.Count(), 0) << "the open shop";
    }
    backend.PressPointerAtDesign(392, 314);  // the diamond wash: selected and described
    frame();
    ASSERT_EQ(game.ttVatPhamNow, "hanuocruakimcuong");
    {
        allocationcounter::Scope scope;
        for (int step = 0; step < 100; ++step) {
            frame();
        }
        EXPECT_EQ(scope.Count(), 0) << "an item selected";
    }
    EXPECT_GT(backend.drawn, 0);
}

}  // namespace
