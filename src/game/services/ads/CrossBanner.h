#pragma once
// CrossBanner: a picture of one of the maker's other games, linked to its store page, that
// changes to another picture every ten minutes.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace lb {

class Button;
class Image;

/// The cross-promotion banner. Its first picture is drawn uniformly at random; every
/// `kChangeSeconds` it squashes to nothing and grows back as another picture, never the same
/// twice in a row. A tap opens the current picture's link; from the first change on, each
/// tap is also logged ("BannerEvent", "OpenUrl").
class CrossBanner : public Component {
public:
    /// Seconds between two pictures, and the length of the squash and of the grow.
    static constexpr double kChangeSeconds = 600;
    static constexpr float kSquashSeconds = 0.5f;

    /// Shows the current picture, and its tap area (scene).
    Ref<Image> m_imageBanner;
    Ref<Button> m_buttonBanner;
    /// The pictures and, by the same index, their store links (scene).
    std::vector<SpriteRef> m_spriteBanner;
    std::vector<std::string> m_linkBanner;
    /// The index of the picture shown now.
    int m_prevBannerIndex = 0;

    /// Shows a picture drawn at random, sets the tap action and starts the changes.
    void Start() override;
    /// Squashes the banner and grows it back as another picture (tests call it directly).
    void ChangeBanner();

private:
    Routine ChangeLoop();
    void Show(int index);
    void SetTapAction(bool logged);
    std::string LinkOf(int index) const;
};

}  // namespace lb
