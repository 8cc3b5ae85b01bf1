/*
 * Each function here builds one clip as a table of timed keys on its first call and returns that
 * same shared, constant clip from then on. Tracks name their targets by path, so strings such as
 * "Title/Logo" or "Panel/Card" have to match the object names given by the screen builders. Events
 * lead back out of a clip: they look up MainManager or PopupNewRecord on the object that carries
 * the playing Animator. The clips come in pairs, where the closing one starts from the values at
 * which the opening one ended.
 */
#include "content/screens/ScreenClips.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/app/MainManager.h"
#include "game/app/popups/PopupNewRecord.h"

namespace lb::screens {

namespace {
// Turns a call on MainManager into a clip event. The component is looked up when the event fires,
// so the shared clip holds no pointer to a particular screen, and an object without a MainManager
// simply ignores the event.
template <class F>
auto OnMain(F f) {
    return [f](Animator& a) {
        if (auto* main = a.gameObject()->GetComponent<MainManager>())
            f(*main);
    };
}
}  // namespace

std::shared_ptr<const AnimationClip> StartGameClip() {
    static const auto clip = [] {
        AnimationClip c("StartGameAnimation", 0.5f);
        c.AddAlpha("Title", {{0, 1}, {0.1f, 1}, {0.4f, 0}});
        c.AddAnchoredPosition("Title/Logo", {{0, {0, kLogoY}}, {0.4f, {0, kLogoY + 70}}});
        c.AddScale("Title/ButtonPlay",
                   {{0, Vec3::One()}, {0.08f, {0.92f, 0.92f, 1}}, {0.4f, {1.12f, 1.12f, 1}}});
        // Switched off at 0.42 s, just after the alpha track reaches 0 at 0.4 s, so the title is
        // not seen vanishing.
        c.AddActive("Title", {{0, true}, {0.42f, false}});
        c.AddEvent(0.15f, std::function<void(Animator&)>(
                              OnMain([](MainManager& m) { m.OnFadeInGameUI(0.35f); })));
        // Fires after the title is off (0.42 s) and before the clip's end at 0.5 s.
        c.AddEvent(0.45f,
                   std::function<void(Animator&)>(OnMain([](MainManager& m) { m.OnStartGame(); })));
        return std::make_shared<const AnimationClip>(std::move(c));
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> MainDoorCloseClip() {
    static const auto clip = [] {
        AnimationClip c("Main door close", 0.5f);
        // StartGameClip leaves the title inactive, so it has to be switched on before the fade can
        // be seen.
        c.AddActive("Title", {{0, true}});
        c.AddAlpha("Title", {{0, 0}, {0.15f, 0}, {0.5f, 1}});
        c.AddAnchoredPosition("Title/Logo", {{0, {0, kLogoY + 70}}, {0.5f, {0, kLogoY}}});
        // A single key that resets the button from the 1.12 scale StartGameClip ends with.
        c.AddScale("Title/ButtonPlay", {{0, Vec3::One()}});
        c.AddEvent(0.0f, std::function<void(Animator&)>(
                             OnMain([](MainManager& m) { m.OnFadeOutGameUI(0.3f); })));
        return std::make_shared<const AnimationClip>(std::move(c));
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> ClickPauseClip() {
    static const auto clip = [] {
        AnimationClip c("ClickPause", 0.3f);
        // The panel is inactive while the game is not paused, so the first key shows it.
        c.AddActive("Panel", {{0, true}});
        // 0.72 is AddBackdrop's default alpha, and ClosePauseClip fades from the same value.
        c.AddAlpha("Panel/Backdrop", {{0, 0}, {0.18f, 0.72f}});
        // Out-back: past full size, then settling.
        c.AddScale("Panel/Card",
                   {{0, {0.8f, 0.8f, 1}}, {0.18f, {1.04f, 1.04f, 1}}, {0.3f, Vec3::One()}});
        c.AddAlpha("Panel/Card", {{0, 0}, {0.12f, 1}});
        return std::make_shared<const AnimationClip>(std::move(c));
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> ClosePauseClip() {
    static const auto clip = [] {
        AnimationClip c("ClosePause", 0.2f);
        // In-quad: slow at first, quick at the end.
        c.AddScale("Panel/Card",
                   {{0, Vec3::One()}, {0.1f, {0.96f, 0.96f, 1}}, {0.2f, {0.82f, 0.82f, 1}}});
        c.AddAlpha("Panel/Card", {{0, 1}, {0.1f, 0.8f}, {0.2f, 0}});
        c.AddAlpha("Panel/Backdrop", {{0, 0.72f}, {0.2f, 0}});
        // The panel goes off at the moment the card and the backdrop reach alpha 0.
        c.AddActive("Panel", {{0, true}, {0.2f, false}});
        return std::make_shared<const AnimationClip>(std::move(c));
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> NewBestScoreClip() {
    static const auto clip = [] {
        AnimationClip c("NewBestScore", 2.2f);
        c.AddAlpha("", {{0, 1}, {1.8f, 1}, {2.2f, 0}});
        c.AddScale("Title", {{0, {0.2f, 0.2f, 1}}, {0.28f, {1.2f, 1.2f, 1}}, {0.42f, Vec3::One()}});
        // Two equal keys hold the crown at zero size until 0.2 s; it then peaks at 0.42 s, just as
        // the title settles.
        c.AddScale(
            "Crown",
            {{0, {0, 0, 1}}, {0.2f, {0, 0, 1}}, {0.42f, {1.25f, 1.25f, 1}}, {0.55f, Vec3::One()}});
        c.AddRotationZ("Glow", {{0, 0}, {2.2f, 90}});
        c.AddAlpha("Digits", {{0, 0}, {0.4f, 0}, {0.7f, 1}});
        // Timed to the title's largest size, 1.2 at 0.28 s.
        c.AddEvent(0.28f, std::function<void(Animator&)>([](Animator& a) {
                       if (auto* hook = a.gameObject()->GetComponent<PopupNewRecord>())
                           hook->PlaySound();
                   }));
        return std::make_shared<const AnimationClip>(std::move(c));
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> PopupOpenClip() {
    static const auto clip = [] {
        AnimationClip c("PopupOpen", 0.3f);
        // Out-back: past full size, then settling.
        c.AddScale("Card", {{0, {0.8f, 0.8f, 1}}, {0.18f, {1.04f, 1.04f, 1}}, {0.3f, Vec3::One()}});
        c.AddAlpha("Card", {{0, 0}, {0.12f, 1}});
        return std::make_shared<const AnimationClip>(std::move(c));
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> PopupCloseClip() {
    static const auto clip = [] {
        // There is no active track: at the end the popup is invisible but still active, and
        // closing it is left to whoever plays the clip.
        AnimationClip c("PopupClose", 0.2f);
        c.AddScale("Card", {{0, Vec3::One()}, {0.1f, {0.95f, 0.95f, 1}}, {0.2f, {0.8f, 0.8f, 1}}});
        c.AddAlpha("Card", {{0, 1}, {0.1f, 0.8f}, {0.2f, 0}});
        c.AddAlpha("Backdrop", {{0, 0.72f}, {0.2f, 0}});
        return std::make_shared<const AnimationClip>(std::move(c));
    }();
    return clip;
}

}  // namespace lb::screens
