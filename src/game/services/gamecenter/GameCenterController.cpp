/*
 * Signs the player in on request and answers through a callback. The registered controller is a
 * weak static reference that Awake fills and OnDestroy empties, and Instance works through the
 * same reference. A fresh sign-in also records its outcome in Static's cancelled-login flag; a
 * player already signed in is answered without touching it.
 */
#include "game/services/gamecenter/GameCenterController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/corelib/SceneInstance.h"
#include "game/data/Static.h"
#include "sdk/Sdk.h"
#include "sdk/gameservices/GameServices.h"

namespace lb {

namespace {
Ref<GameCenterController>& Registered() {
    // Weak: reads null once the controller (or its engine) is gone.
    static Ref<GameCenterController> instance;
    return instance;
}
}  // namespace

GameCenterController* GameCenterController::Instance() {
    return EnsureInstance(Registered(), "GameCenterController");
}

void GameCenterController::Awake() {
    // The first controller to wake keeps the slot; a later copy leaves it alone.
    if (!Registered())
        Registered() = this;
}

void GameCenterController::OnDestroy() {
    // A copy that was never registered must not clear the slot of the one in use.
    if (Registered().get() == this)
        Registered().reset();
}

void GameCenterController::LoginGameCenter(std::function<void(bool)> callback) {
    Sdk* sdk = Sdk::Find();
    if (!sdk) {
        if (callback)
            callback(false);
        return;
    }
    GameServices& services = sdk->gameServices();
    if (services.localUser().authenticated()) {
        if (callback)
            callback(true);
        return;
    }
    services.InitializeInstance(services.DefaultConfiguration());
    services.SetDebugLogEnabled(true);
    services.Activate();
    services.Authenticate([](bool ok) {
        Log::Info(ok ? "Success" : "Failed");
        if (ok)
            Static::UnSetIsCanceledLoginGameCenter();
        else
            Static::SetIsCanceledLoginGameCenter();
    });
    // Only this second request answers the caller; the one above just logs and sets the flag. The
    // callback runs before the flag is updated here.
    services.localUser().Authenticate([callback = std::move(callback)](bool ok) {
        if (callback)
            callback(ok);
        if (ok) {
            Log::Info("Authenticated, checking achievements");
            Static::UnSetIsCanceledLoginGameCenter();
        } else {
            Log::Info("Failed to authenticate");
            Static::SetIsCanceledLoginGameCenter();
        }
    });
}

}  // namespace lb
