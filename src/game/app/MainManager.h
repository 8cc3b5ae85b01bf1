#pragma once
// MainManager: the main-screen controller of the game scene (title and play states, pause).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "sdk/core/Notifier.h"

namespace lb {

class Animator;
class CanvasGroup;
class GameCenterController;
class GameObject;
class Toggle;

/// The main-screen controller, one per game scene. It switches between the title and play
/// states through the main screen's animations, opens and closes the pause panel, stores the
/// sound switches, shares a screenshot, opens the achievements screen and the maker's pages,
/// handles the back key, and decides at its first run whether a consent popup opens. Its
/// handlers are bound to the scene's buttons, toggles and animation events.
class MainManager : public Component {
public:
    /// The registered instance, found in the scene; null (and an error in the log) when the
    /// scene has none: one is never made up.
    static MainManager* Instance();
    /// The registered instance without creating one (null when none).
    static MainManager* Existing();

    /// The play state's top bar, piece area and board (scene).
    Ref<CanvasGroup> m_gameTop;
    Ref<CanvasGroup> m_gameBottom;
    Ref<CanvasGroup> m_gameBoard;
    /// The cross-promotion banner pictures and their store links, by index (scene).
    std::vector<SpriteRef> m_banners;
    std::vector<std::string> m_bannerUrlAND;
    /// The music and effects switches; on means off (scene).
    Ref<Toggle> m_toggleBgm;
    Ref<Toggle> m_toggleFx;
    /// The pause panel, with the states "ClickPause" and "ClosePause" (scene).
    Ref<Animator> m_animatorPause;
    /// The main screen, with the state "StartGameAnimation" (scene).
    Ref<Animator> m_animatorMain;
    /// Decorations hidden while certain popups play (scene).
    std::vector<Ref<GameObject>> m_torchs;
    /// Signs the player in for the achievements button (scene).
    Ref<GameCenterController> m_gameCenterController;
    /// The pause panel is open.
    bool isOn = false;
    /// A share screenshot is under way.
    bool m_isProcessing = false;

    void Awake() override;
    /// First run: the scene event, the consent check and the sound switches.
    void Start() override;
    /// The back key.
    void Update() override;
    void OnDestroy() override;

    /// Plays "StartGameAnimation"; the game starts from its event (OnStartGame).
    void OnClickPlay();
    /// Starts a game: sound, event, the tutorial on the first start, the board, the ads.
    void OnStartGame();
    /// The start sound.
    void PlayStartGameSound();
    /// Leaves the game for the title state (the game in progress is discarded).
    void OnMain();
    /// The pause button: opens or closes the pause panel.
    void OnShowPause();
    /// Closes the pause panel silently if it is open.
    void ClosePause();
    /// Fade the play state's three canvas groups out or in over `duration` seconds.
    void OnFadeOutGameUI(float duration);
    void OnFadeInGameUI(float duration);
    /// The music switch (on: music off); stored and applied at once.
    void OnClickBgm(bool isOn);
    /// The effects switch (on: effects off); stored.
    void OnClickFx(bool isOn);
    /// Sets the master volume on or off and keeps it in the player record.
    void OnSetSound(bool isOn);
    /// Opens the maker's social page.
    void OnFaceBookLike();
    /// Signs in and shows the achievements screen.
    void OnAchievement();
    /// Shares a screenshot with the download link (one at a time).
    void OnShareGame();
    /// Opens the privacy policy.
    void OpenPrivacyPolicy();

    /// The stored EU consent ("StipulationAllowedEU" is 1); setting it saves at once.
    bool IsAcceptedStipulationEU() const;
    void SetIsAcceptedStipulationEU(bool accepted);
    /// The device's locale country is one of the EU list (compared in upper case).
    bool IsLocaleEU() const;
    /// True when `code` (either case) is one of the EU list.
    static bool IsEUCountryCode(std::string code);
    /// Shows or hides every object of `m_torchs` (the consent popups hide them while open).
    void SetTorchesActive(bool active);
    /// Opens the exit popup, as the back key does when no popup is open, and switches the
    /// board's touch input off until it closes.
    void OpenExitPopup();

private:
    Subscription m_pauseMustClose;  // the board asks for the pause panel to close
    void ShowConsentIfNeeded();
    void HandleBackKey();

    static inline Ref<MainManager> _instance;
};

}  // namespace lb
