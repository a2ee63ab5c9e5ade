#include "app/GameScreenObject.h"

#include "platform/Platform.h"
#include "platform/ScreenDriver.h"

GameScreenObject::~GameScreenObject() {
    // The controller's delayed calls must not outlive it.
    CancelScheduledCalls(&controller);
}

void GameScreenObject::Register(std::function<void()> beforeStart) {
    RegisterScreen(kScreenName, [beforeStart = std::move(beforeStart)](ScreenObjects& objects) {
        if (beforeStart) {
            beforeStart();
        }
        objects.push_back(std::make_unique<GameScreenObject>());
    });
}

Zandrel* GameScreenObject::FindController() {
    Zandrel* found = nullptr;
    ForEachScreenObject([&](ScreenObject& object) {
        if (auto* game = dynamic_cast<GameScreenObject*>(&object); game != nullptr && found == nullptr) {
            found = &game->controller;
        }
    });
    return found;
}
