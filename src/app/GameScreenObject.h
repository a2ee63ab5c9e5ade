// The game screen's platform-driven object: it holds the one game controller
// and passes the four entry points through to it. The screen registry owns
// it for the life of the game screen.
#pragma once

#include <functional>
#include <string_view>

#include "ads/GDPRScript.h"
#include "platform/Screens.h"
#include "shell/Zandrel.h"

class GameScreenObject : public ScreenObject {
public:
    // The name the game screen is registered and loaded under.
    static constexpr std::string_view kScreenName = GDPRScript::kGameScreen;

    ~GameScreenObject() override;

    // The game's first frame waits only for the intro's first pictures.
    void StartUp() override {
        controller.loadDuringIntro = true;
        controller.StartUp();
    }
    void InputStep() override { controller.InputStep(); }
    void ActivityStep() override { controller.ActivityStep(); }
    void DrawStep() override { controller.DrawStep(); }

    Zandrel controller;

    // What the screen's configuration adds: it may set the controller's
    // public fields and add objects beside it.
    using Configuration = std::function<void(ScreenObjects& objects, Zandrel& controller)>;

    // Registers the game screen's builder under kScreenName; `beforeStart`
    // runs each time the screen is built, before the controller exists, and
    // `configure` once the controller exists, before it starts up.
    static void Register(std::function<void()> beforeStart = {}, Configuration configure = {});
    // The controller of the live game screen, or null while there is none.
    static Zandrel* FindController();
};
