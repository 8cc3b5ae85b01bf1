#pragma once
// GiftTimer: the periodic gift: when the next one is due, its countdown and its buttons.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace lb {

class Button;
class GameObject;
class Text;

/// Keeps the time of the next gift in the player record (`m_dailyCoinTime`, on the scale of
/// Static::NowTime) and shows, in two places of the screen, either a countdown or the gift
/// buttons. Each gift button runs its companion button's click handlers. One instance: a
/// second one destroys its object when created. Every scene field may be missing.
class GiftTimer : public Component {
public:
    /// The single instance (null when none).
    static GiftTimer* Instance() { return _instance.get(); }

    /// Minutes between gifts.
    float m_fillTime = 1440;
    /// The first place: its countdown, the holder of its gift button, the gift button and the
    /// companion button whose handlers the gift button runs (scene).
    Ref<Text> m_timerText;
    Ref<GameObject> m_parentBtnGift;
    Ref<Button> m_btnGift;
    Ref<Button> m_btnTarnwell;
    /// The same for the second place (scene).
    Ref<Text> m_timerText2;
    Ref<GameObject> m_parentBtnGift2;
    Ref<Button> m_btnGift2;
    Ref<Button> m_btnTarnwell2;
    /// The gift popup's container (scene).
    Ref<GameObject> m_popupGift;
    /// The gift can be claimed now.
    bool m_isAvailable = false;

    /// Becomes the instance, or destroys its object when another one already is.
    void Awake() override;
    /// The set-up, then a check once a second (game time) for as long as the timer lives.
    void Start() override;
    void OnDestroy() override;

    /// Claims the gift: the next one is due a period from now; saves the player record and
    /// starts the countdown at once.
    void Reset();
    /// Opens the gift popup.
    void OnShowPopupGift();

    /// The countdown for `remaining` seconds: hours, then minutes and, smaller, seconds:
    /// "1:02.<size=18>03</size>".
    static std::string CountdownText(int64_t remaining);

private:
    /// Seconds until the next gift. A stored time more than a period ahead (the clock was set
    /// back after a claim) is brought back to a period from now and saved, so that no countdown
    /// ever runs longer than one period.
    int64_t Remaining();
    void SetUp();
    void CheckAvailable();
    void ShowAvailable(bool available);
    void ShowCountdown(int64_t remaining);
    Routine TimerRoutine();

    static inline Ref<GiftTimer> _instance;
};

}  // namespace lb
