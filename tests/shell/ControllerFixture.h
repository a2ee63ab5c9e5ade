// Test helper: the controller on the test backend, and the few moves the
// controller's tests share. A test file derives its own fixture from it, sets
// up the world its cases need (the screen size through the constructor, the
// baked assets or hand-added pictures and sounds, the loaders it runs) and
// keeps only its cases.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/fake/FakeBackend.h"
#include "shell/BakedImageSizes.h"
#include "shell/Zandrel.h"

class ControllerFixture : public ::testing::Test {
public:
    FakeBackend fake;
    Zandrel game;

    // The test backend for a screen of `width` × `height` pixels; the game
    // is built on it but not started.
    explicit ControllerFixture(int width = kDesignWidth, int height = kDesignHeight) : fake(width, height) {}

    // Pictures and sounds not added by hand come from the baked assets, each
    // picture a blank of its baked size.
    void UseBakedAssets() { fake.UseAssetsDir(ZANDREL_ASSETS_DIR, BlankOfBakedSize); }
    // Makes each of `paths` loadable as a sound.
    void AddSounds(std::initializer_list<const char*> paths) {
        for (const char* path : paths) {
            fake.AddSound(path);
        }
    }
    // Starts the controller and runs the loaders the end of the intro runs
    // (glyph sets, pictures and buttons, texts), without the intro.
    void StartPastLoaders() {
        game.StartUp();
        game.NapCacBoKyTu();
        game.NapHinhAnh();
        game.NapNgonNgu();
    }

    // What the main loop runs for one rendered frame holding one activity step.
    void Frame() {
        game.InputStep();
        game.ActivityStep();
        game.DrawStep();
        fake.NextFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // One activity step with its input and no drawing; answers the page the
    // controller has asked for (the fade holds the request).
    std::string Step() {
        game.InputStep();
        game.ActivityStep();
        fake.NextFrame();
        return game.trangtruocdo;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
        }
    }
    // Presses the pointer at design point (x, y) and runs the frame that takes it.
    void TapFrame(float x, float y) {
        fake.PressPointerAtDesign(x, y);
        Frame();
    }

    // Ends the intro with a tap and runs the fade to its end (16 frames of
    // darkening, then the brightening): the title page is shown and takes input.
    void ReachTitle() {
        TapFrame(320, 240);
        Frames(16 + 17);
        ASSERT_EQ(game.tranghientai, "trangdau");
        ASSERT_TRUE(game.huquaman->HieuUngVao());
    }
    // Runs frames (100 at the most) until `page` shows with no fade running.
    void SettleOn(const std::string& page) {
        for (int frame = 0; frame < 100 && (game.tranghientai != page || game.huquaman->chay != 0); ++frame) {
            Frame();
        }
        ASSERT_EQ(game.tranghientai, page);
        ASSERT_EQ(game.huquaman->chay, 0);
    }
    // Asks for `page` as a page's activity would, and runs the fade.
    void Open(const std::string& page) {
        game.tranghientai = page;
        Frame();
        SettleOn(page);
    }
    // Puts the controller straight on `page`, any fade under way dropped.
    void ShowPage(const std::string& page) {
        game.tranghientai = page;
        game.trangtruocdo = page;
        game.huquaman->chay = 0;
        game.huquaman->husangdan = true;
        game.huquaman->hutoidan = true;
    }
};
