#pragma once
// PopupPause: the settings popup: sound switches, privacy policy, consent, other games.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "game/app/PopupCommon.h"

namespace lb {

class GameObject;
class RectTransform;
class Toggle;

/// The sound switches and the links to the privacy policy, the consent withdrawal and the
/// maker's other games.
class PopupPause : public PopupCommon {
public:
    /// The music and effects switches; on means off (scene).
    Ref<Toggle> m_toggleBgm;
    Ref<Toggle> m_toggleFx;
    /// Runs when the popup closes (may be empty).
    std::function<void()> m_callback;
    /// The consent withdrawal's button, offered only to players who gave the consent (scene),
    /// and the buttons over and under it, which share out its room while it is hidden.
    Ref<GameObject> m_buttonConsent;
    Ref<RectTransform> m_buttonAboveConsent;
    Ref<RectTransform> m_buttonBelowConsent;

    /// Each time the popup opens (and at its first run): shows the withdrawal only to players
    /// who were asked.
    void OnEnable() override;

    /// Registers, plays the open sound, and shows the stored switches.
    void Start() override;
    /// Click sound; stores "IsBgmOn" (0 when `isOn`) and saves. The music changes at the next
    /// start of the music.
    void OnClickBgm(bool isOn);
    /// Click sound; stores "IsFxOn" (0 when `isOn`) and saves.
    void OnClickFx(bool isOn);
    /// Opens the privacy policy (no click).
    void OnOpenUrl();
    /// Opens the withdrawal confirmation (no click).
    void OnWithdrawConsent();
    /// Click sound, then opens the maker's other games.
    void OnTarnwellGames();
    /// Sets `m_callback`.
    void SetCloseCallback(std::function<void()> callback);
    /// Runs `m_callback` if set, then closes with the click sound.
    void OnClose();

private:
    // Where the buttons round the withdrawal stand when it is shown.
    Vec2 m_abovePos, m_belowPos;
    bool m_belowKept = false;
};

}  // namespace lb
