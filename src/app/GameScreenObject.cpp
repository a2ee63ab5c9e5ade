/*
 * Builds the game screen around its controller, finds that controller again for other code, and on
 * destruction cuts the links that would otherwise still point at it.
 */
#include "app/GameScreenObject.h"

#include "ads/AdController.h"
#include "platform/Platform.h"
#include "platform/ScreenDriver.h"

GameScreenObject::~GameScreenObject() {
    // The controller's delayed calls must not outlive it, and neither must
    // an ad controller's reference to it.
    CancelScheduledCalls(&controller);
    // The ad controller is kept across screens, so its link must be cut here. The comparison
    // spares a link that already points to another game screen's controller.
    if (auto* ads = dynamic_cast<AdController*>(AdRequests::instance);
        ads != nullptr && ads->trochoi == &controller) {
        ads->trochoi = nullptr;
    }
}

void GameScreenObject::Register(std::function<void()> beforeStart, Configuration configure) {
    RegisterScreen(kScreenName, [beforeStart = std::move(beforeStart),
                                 configure = std::move(configure)](ScreenObjects& objects) {
        if (beforeStart) {
            beforeStart();
        }
        auto game = std::make_unique<GameScreenObject>();
        // The reference stays valid after the move below, because only the owning pointer moves
        // into the list; the controller stays inside the same heap object.
        Zandrel& controller = game->controller;
        objects.push_back(std::move(game));
        if (configure) {
            configure(objects, controller);
        }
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
