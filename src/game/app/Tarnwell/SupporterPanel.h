#pragma once
// SupporterPanel: the full-screen thanks to the people who helped make the game.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/device/ScreenOrientation.h"
#include "engine/routine/Routine.h"

namespace lb {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace lb

namespace lb::Tarnwell {

/// The panel: four titles in the system language over a list of supporter cards. Created
/// when opened, destroyed by Close. Each frame it compares the screen's orientation with the
/// one it last handled; on a change the list lays itself out again while the panel fades in.
class SupporterPanel : public Component {
public:
    /// The orientation last handled; the layout sets the starting value.
    ScreenOrientation lastOrientation = ScreenOrientation::Portrait;
    /// The four titles (scene).
    Ref<Text> txtTitle1, txtTitle2, txtTitle3, txtTitle4;
    /// The panel's root frame (scene).
    Ref<RectTransform> rtPopup;
    /// The list of cards, with a vertical layout group and a content-size fitter (scene).
    Ref<GameObject> contents;
    /// Fades the whole panel (scene).
    Ref<CanvasGroup> canvasGroup;

    /// Writes the titles.
    void Awake() override;
    /// Puts the root frame at the centre, unscaled.
    void Start() override;
    /// The orientation check.
    void Update() override;

    /// Destroys the panel.
    void Close();
    /// Starts the re-layout: the fade from transparent and the list's layout switched off
    /// and on again.
    void OnOrientationChanged();

private:
    Routine Relayout();
    Routine FadeTo(float target);

    RoutineHandle m_relayout;
    RoutineHandle m_fade;
};

}  // namespace lb::Tarnwell
