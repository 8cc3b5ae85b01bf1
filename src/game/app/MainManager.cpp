/*
 * Runs the main screen: the consent check at start, beginning and leaving a game, and the pause,
 * sound, share and back-key input. The board, ads and sound managers are looked up at each use and
 * skipped when null. OnClickPlay only starts an animation; the game itself begins in OnStartGame,
 * and OnMain leads back to the title. Two flags guard repeated input: isOn follows the pause panel
 * and m_isProcessing a share under way.
 */
#include "game/app/MainManager.h"
#include "game/data/GameData.h"

#include <array>
#include <cctype>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/device/RandomSource.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/app/AnimatorCallback.h"
#include "game/app/BackManager.h"
#include "game/app/audio/BgmManager.h"
#include "game/app/audio/FxManager.h"
#include "game/app/popups/PlayerEvents.h"
#include "game/app/popups/PopupCloseGame.h"
#include "game/app/popups/ScreenshotShare.h"
#include "game/app/stages/StageManager.h"
#include "game/board/GameManager.h"
#include "game/board/GameScript.h"
#include "game/corelib/SceneInstance.h"
#include "game/data/Static.h"
#include "game/data/StoredKeys.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/config/ConfigManager.h"
#include "game/services/config/Define.h"
#include "game/services/gamecenter/GameCenterController.h"
#include "game/services/native/KWNative.h"
#include "sdk/Sdk.h"
#include "sdk/gameservices/GameServices.h"

namespace lb {

namespace {

/// The countries asked for consent to data use, in the order they are compared.
constexpr std::array<const char*, 28> kEUCountries = {
    "GR", "NL", "DK", "DE", "LV", "RO", "LU", "LT", "MT", "BE", "BG", "SE", "ES", "SK",
    "SI", "IE", "EE", "GB", "AT", "IT", "CZ", "HR", "CY", "PT", "PL", "FR", "FI", "HU"};

void PlayClick() {
    if (FxManager* fx = FxManager::Existing())
        fx->PlayClick();
}

// Null for a missing or an empty container, so the caller needs a single check.
GameObject* FirstChild(GameObject* container) {
    if (!container || container->transform()->childCount() == 0)
        return nullptr;
    return container->transform()->GetChild(0)->gameObject();
}

}  // namespace

MainManager* MainManager::Existing() {
    return ExistingInstance(_instance);
}

MainManager* MainManager::Instance() {
    return RequireInstance(_instance, "MainManager: the scene has no main screen");
}

void MainManager::Awake() {
    // The first instance to wake keeps the slot. OnDestroy clears it only for the holder, so a
    // second copy going away does not unregister the first.
    if (!_instance)
        _instance = this;
    if (GameManager* gm = GameManager::Existing()) {
        Ref<MainManager> self(this);
        m_pauseMustClose = gm->m_events.pauseMustClose.Subscribe([self] {
            if (self)
                self->ClosePause();
        });
    }
}

void MainManager::OnDestroy() {
    if (_instance.get() == this)
        _instance.reset();
}

void MainManager::Start() {
    LogPlayerEvent("Scene", "Scene", "Game");
    ShowConsentIfNeeded();
    // These toggles mean "off" when on, hence the comparison with 0: a stored 1, also the default,
    // leaves the toggle off and the sound on.
    if (m_toggleBgm)
        m_toggleBgm->SetIsOn(Prefs::GetInt(StoredKeys::IsBgmOn, 1) == 0, false);
    if (m_toggleFx)
        m_toggleFx->SetIsOn(Prefs::GetInt(StoredKeys::IsFxOn, 1) == 0, false);
}

void MainManager::ShowConsentIfNeeded() {
    GameScript* script = GameScript::Existing();
    // The return below stands outside the popup test, so while the Korean consent is unanswered
    // the EU check is not reached, even if the scene has no Korean popup. Once it is answered, a
    // Korean device goes on to the EU check like any other.
    if (Application::systemLanguage() == SystemLanguage::Korean &&
        Prefs::GetInt(StoredKeys::StipulationAllowed, 0) == 0) {
        if (script && script->m_popupStipulation) {
            SetTorchesActive(false);
            script->m_popupStipulation->SetActive(true);
        }
        return;
    }
    // The stored answer is tested first, so the device's country is looked up only while consent
    // is not stored.
    if (!IsAcceptedStipulationEU() && IsLocaleEU() && script && script->m_popupStipulationEU) {
        SetTorchesActive(false);
        script->m_popupStipulationEU->SetActive(true);
    }
}

void MainManager::SetTorchesActive(bool active) {
    for (auto& torch : m_torchs)
        if (torch)
            torch->SetActive(active);
}

bool MainManager::IsAcceptedStipulationEU() const {
    return Prefs::GetInt(StoredKeys::StipulationAllowedEU, 0) == 1;
}

void MainManager::SetIsAcceptedStipulationEU(bool accepted) {
    // Stored, saved and told to the SDKs in one place.
    if (GameData* data = GameData::Instance())
        data->SetIsAcceptedStipulationEU(accepted);
}

bool MainManager::IsLocaleEU() const {
    KWNative* native = KWNative::Instance();
    return IsEUCountryCode(native ? native->UserLocaleCountryCode() : Application::localeCountry());
}

bool MainManager::IsEUCountryCode(std::string code) {
    // The cast matters: std::toupper is undefined for a negative char. The code was passed by
    // value, so changing it here leaves the caller's string alone. "de" becomes "DE" and matches.
    for (char& c : code)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (const char* eu : kEUCountries)
        if (code == eu)
            return true;
    return false;
}

void MainManager::OnClickPlay() {
    if (m_animatorMain)
        m_animatorMain->Play("StartGameAnimation", 0, 0);
}

void MainManager::PlayStartGameSound() {
    if (FxManager* fx = FxManager::Existing())
        fx->PlayFx(fx->m_startGame, 1, 0);
}

void MainManager::OnStartGame() {
    PlayStartGameSound();
    LogPlayerEvent("GamePlay", "GameStart", EventDeviceId());
    // The flag is set when the first game starts, not when the tutorial ends, so a player who
    // leaves midway is not shown it again by this check.
    if (Prefs::GetInt(StoredKeys::IsShownTutorial, 0) == 0) {
        if (GameScript* script = GameScript::Existing(); script && script->m_popupTutorial)
            script->m_popupTutorial->SetActive(true);
        Prefs::SetInt(StoredKeys::IsShownTutorial, 1);
    }
    if (GameManager* gm = GameManager::Existing())
        gm->StartGame();
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowBanner();
        ads->ShowInterstitialAds(AdsManager::Placement::Light, nullptr);
    }
}

void MainManager::OnMain() {
    // Leaving a puzzle stage keeps the endless game's saved game.
    if (StageManager* stages = StageManager::Existing(); stages && stages->InStage()) {
        stages->LeaveStageToTitle();
        return;
    }
    Static::RemoveMapData();
    Static::s_isRunning() = false;
    if (AdsManager* ads = AdsManager::Instance())
        ads->HideBanner();
    LogPlayerEvent("GamePlay", "GoToMain", EventDeviceId());
    // Nothing has to follow the clip, so the callback is empty. It also replaces the one stored by
    // an earlier Play on this component, so a wait still running ends in this empty callback.
    if (auto* callback = gameObject()->GetComponent<AnimatorCallback>())
        callback->Play("Main door close", [] {});
}

void MainManager::OnShowPause() {
    PlayClick();
    GameScript* script = GameScript::Existing();
    // After game over the button can close an open panel but not open it, and no ad follows.
    if (script && script->m_isGameOver) {
        if (isOn && m_animatorPause) {
            m_animatorPause->Play("ClosePause", 0, 0);
            isOn = false;
        }
        return;
    }
    if (!m_animatorPause)
        return;
    if (isOn) {
        m_animatorPause->Play("ClosePause", 0, 0);
        isOn = false;
        // An ad may follow only when the button closes the panel, and then only on a draw of 0.
        // Opening the panel and ClosePause do not draw.
        if (Random::Range(0, 2) == 0)
            if (AdsManager* ads = AdsManager::Instance())
                ads->ShowInterstitialAds(AdsManager::Placement::Video, nullptr);
    } else {
        m_animatorPause->Play("ClickPause", 0, 0);
        isOn = true;
    }
}

void MainManager::ClosePause() {
    // Testing isOn keeps the closing clip from playing on a panel that is already closed. Changing
    // the flag together with the animation, here and in OnShowPause, keeps the two in step.
    if (m_animatorPause && isOn) {
        m_animatorPause->Play("ClosePause", 0, 0);
        isOn = false;
    }
}

void MainManager::OnFadeOutGameUI(float duration) {
    for (CanvasGroup* group : {m_gameTop.get(), m_gameBottom.get(), m_gameBoard.get()})
        if (group)
            Tweens::Fade(group, 0, duration);
}

void MainManager::OnFadeInGameUI(float duration) {
    // Each group is tested by itself, so a scene that binds fewer than three still fades the rest.
    for (CanvasGroup* group : {m_gameTop.get(), m_gameBottom.get(), m_gameBoard.get()})
        if (group)
            Tweens::Fade(group, 1, duration);
}

// The parameter hides the member isOn, the pause panel's flag, which stays untouched here. True is
// the toggle's "on", so it stores 0 and stops the music.
void MainManager::OnClickBgm(bool isOn) {
    PlayClick();
    if (isOn) {
        Prefs::SetInt(StoredKeys::IsBgmOn, 0);
        if (BgmManager* bgm = BgmManager::Existing())
            bgm->StopBgm();
    } else {
        Prefs::SetInt(StoredKeys::IsBgmOn, 1);
        if (BgmManager* bgm = BgmManager::Existing())
            bgm->PlayBgm(bgm->m_bgm1);
    }
    Prefs::Save();
}

void MainManager::OnClickFx(bool isOn) {
    // The click is requested while the old setting is still stored.
    PlayClick();
    Prefs::SetInt(StoredKeys::IsFxOn, isOn ? 0 : 1);
    Prefs::Save();
}

// Here true means sound on, the opposite of the two switches above. It works on the master volume
// and the player record and leaves the stored IsBgmOn and IsFxOn as they are.
void MainManager::OnSetSound(bool isOn) {
    Static::s_userInfo().m_isFx = isOn;
    Static::SaveUserData();
    AudioListener::SetVolume(isOn ? 1.0f : 0.0f);
}

void MainManager::OnFaceBookLike() {
    LogPlayerEvent("MainBtn", "FaceBookLike", EventDeviceId());
    Application::OpenURL(Define::Get().FACEBOOK_LIKE_URL);
}

void MainManager::OnAchievement() {
    LogPlayerEvent("MainBtn", "Achievement", EventDeviceId());
    GameCenterController* controller = m_gameCenterController.get();
    if (!controller) {
        Log::Error("MainManager: no game-services controller; the achievements stay closed");
        return;
    }
    // The SDK is looked up inside the callback, at the moment sign-in answers. A refused sign-in
    // ends without a message.
    controller->LoginGameCenter([](bool signedIn) {
        if (!signedIn)
            return;
        if (Sdk* sdk = Sdk::Find())
            sdk->gameServices().ShowAchievementsUI();
    });
}

void MainManager::OnShareGame() {
    LogPlayerEvent("MainBtn", "ShareGame", EventDeviceId());
    // A tap during a share is logged but goes no further. The flag is released only by the
    // callback given to ShareScreenshot, and the Ref makes that callback do nothing if this
    // component is gone by then.
    if (m_isProcessing)
        return;
    PlayClick();
    m_isProcessing = true;
    Ref<MainManager> self(this);
    StartCoroutine(ShareScreenshot(Define::Get().ShareText(), [self] {
        if (self)
            self->m_isProcessing = false;
    }));
}

void MainManager::OpenPrivacyPolicy() {
    ConfigManager* config = ConfigManager::Instance();
    // The configured address is preferred; the built-in one serves when there is no ConfigManager.
    Application::OpenURL(config ? config->PRIVACY_POLICY_URL : Define::Get().PrivacyPolicy);
}

void MainManager::Update() {
    if (Input::GetBackKeyUp())
        HandleBackKey();
}

void MainManager::HandleBackKey() {
    // The last created-on-open popup wins; only without one does the last shown popup that
    // stays in the scene count; with neither open, the exit popup opens.
    const auto list = BackManager::m_activeList();
    // The list is in registration order, so the loop's last match is the latest popup: with A
    // registered before B, the key goes to B.
    BackManager* last = nullptr;
    for (BackManager* p : list)
        if (!p->m_isCanvas)
            last = p;
    if (last) {
        Button* button = last->m_button.get();
        // A missing or hidden button still uses up the key press, so a popup beneath does not
        // close and the exit popup does not open.
        if (button && button->gameObject()->activeInHierarchy())
            button->onClick.Invoke();
        return;
    }
    // Popups that stay in the scene remain registered while hidden, so being active is what marks
    // them as open.
    for (BackManager* p : list)
        if (p->m_isCanvas && p->gameObject()->activeInHierarchy())
            last = p;
    if (last) {
        if (Button* button = last->m_button.get())
            button->onClick.Invoke();
        return;
    }
    OpenExitPopup();
}

void MainManager::OpenExitPopup() {
    GameScript* script = GameScript::Existing();
    if (!script || !script->m_popupExit)
        return;
    // Only the close callback set below switches the tiles back on, so the first child of
    // m_popupExit must carry a PopupCloseGame.
    if (GameManager* gm = GameManager::Existing())
        gm->SetTileCollider(false);
    script->m_popupExit->SetActive(true);
    if (GameObject* popup = FirstChild(script->m_popupExit.get()))
        if (auto* exit = popup->GetComponent<PopupCloseGame>())
            exit->SetCloseCallback([] {
                // Looked up again instead of captured, since the board may be gone when the popup
                // closes.
                if (GameManager* gm = GameManager::Existing())
                    gm->SetTileCollider(true);
            });
}

}  // namespace lb
