#pragma once
// StagePopups: the popups at a puzzle stage's end - the win popup, whose stars fill one by
// one with a sound, and the loss popup.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/app/PopupCommon.h"

namespace lb {

class AudioClip;
class Image;
class Text;
class Routine;

/// The win popup: the stage's title, its moves against par, the stars won filled one by one
/// (each with the star sound), NEXT and MAP. Created afresh at each opening; reads the
/// stage's end from the StageManager.
class PopupStageClear : public PopupCommon {
public:
    /// The filled stars, hidden until their turn, and their sound (scene).
    std::vector<Ref<Image>> m_stars;
    std::shared_ptr<AudioClip> m_starSound;
    /// The title ("STAGE 3") and the moves line (scene).
    Ref<Text> m_textTitle;
    Ref<Text> m_textMoves;
    /// Stars shown so far.
    int m_shownStars = 0;

    /// Fills the texts and starts filling the stars.
    void Start() override;

private:
    Routine FillStars(int stars);
};

/// The loss popup: the stage's title, the blocks left, RETRY and MAP.
class PopupStageFail : public PopupCommon {
public:
    Ref<Text> m_textTitle;
    Ref<Text> m_textBlocks;

    void Start() override;
};

}  // namespace lb
