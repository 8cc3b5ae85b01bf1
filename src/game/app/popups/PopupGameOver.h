#pragma once
// PopupGameOver: the game-over popup: digit scores, the new-record celebration, replay.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/app/PopupCommon.h"
#include "game/corelib/PrefabTemplate.h"

namespace lb {

class GameObject;
class GameScript;
class Transform;

/// Shows the score and the best score in digit pictures, celebrates a new best score, and
/// offers replay, share, review and the leaderboard. Created afresh at each opening.
class PopupGameOver : public PopupCommon {
public:
    /// The new-best marker (scene).
    Ref<GameObject> m_newBest;
    /// The score's digit row, its digit template and the digit sprites 0 to 9 (scene).
    Ref<Transform> m_parentNum;
    PrefabTemplate m_imageNum;
    std::vector<SpriteRef> m_spriteNums;
    /// The best score's digit row, template and sprites (scene).
    Ref<Transform> m_bestParentNum;
    PrefabTemplate m_bestImageNum;
    std::vector<SpriteRef> m_bestSpriteNums;
    /// The celebration, with an AnimatorCallback able to play "NewBestScore" (scene).
    Ref<GameObject> m_newRecordPopup;
    /// The celebration's digit row (scene).
    Ref<Transform> m_bestParentNum2;
    /// Decorations hidden during the celebration (scene).
    std::vector<Ref<GameObject>> m_torchs;
    /// The popup's own parts (its card, the ad slot under it), hidden while the celebration
    /// plays and shown once it has ended, with the clip "PopupOpen" of the popup's
    /// AnimatorCallback when it has one: the two follow one another and never overlap (scene).
    std::vector<Ref<GameObject>> m_afterRecord;
    /// A share screenshot is under way.
    bool m_isProcessing = false;

    /// Fills the digit rows; with `isNewBest`, the cheer, the celebration and the record count.
    void SetScore(int best, int score, bool isNewBest);
    /// Replay: click sound, hides the popup (after the clip `closeAnim` when it is not "") and
    /// resets the game at once.
    void OnClose(const std::string& closeAnim);
    /// Shares a screenshot with the score (one at a time).
    void OnShareGame();
    /// Click sound, then the store's review page.
    void GoReview();
    /// Click sound, then the leaderboard.
    void OnShowLeaderBoard();

private:
    /// The celebration has ended: hides it and shows the popup's parts again.
    void ShowAfterRecord();
    // The parts the celebration hid (those that were shown).
    std::vector<Ref<GameObject>> m_hiddenForRecord;
    /// One digit picture per decimal digit of `number`, most significant first.
    static void AddDigits(int number, Transform* parent, const PrefabTemplate& digit,
                          const std::vector<SpriteRef>& sprites);
};

/// Hooks the game-over and review popups into `script`'s game-over step: the game-over
/// container's popup gets SetScore, the review popup's callback opens the game-over popup.
void ConnectGameOverPopups(GameScript& script);

}  // namespace lb
