#pragma once
// GameScript: the score and game-state controller of the game scene.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/board/BoardTypes.h"
#include "game/board/GameField.h"
#include "game/corelib/SceneInstance.h"

namespace lb {

class GameManager;
class GameObject;
class Text;
class MovePanel;
struct ScoreStep;

/// Shows the running score, the best score and the combo count of the board's Game (which
/// holds them), owns the containers of the game scene's popups, and runs the combo popup and
/// the last step of a game over.
class GameScript : public Component {
public:
    /// The registered instance; null (with an error logged) when the scene has none.
    static GameScript* Instance();
    /// The registered instance (null when none).
    static GameScript* Existing() { return ExistingInstance(_instance); }

    /// The board whose game this script shows (scene).
    Ref<GameManager> m_gameManager;
    /// The game shown, or null without a board.
    Game* game() const;

    /// Popup containers: the popup's component sits on the container's first child (scene).
    Ref<GameObject> m_popupGameOver;
    Ref<GameObject> m_popupCombo;
    Ref<GameObject> m_popupTutorial;
    Ref<GameObject> m_popupReview;
    Ref<GameObject> m_popupExit;
    Ref<GameObject> m_popupStipulation;
    Ref<GameObject> m_popupStipulationEU;
    Ref<GameObject> m_popupWithdrawConsent;
    Ref<GameObject> m_popupPause;
    /// The running score and best score displays (scene).
    Ref<Text> m_textScore;
    Ref<Text> m_textBestScore;
    /// Clearing moves in a row (the game's).
    GameValue<GameScript, int, &Game::combo, &Game::SetCombo> m_comboCount{*this};
    ItemType m_selectedItem = ItemType::None;
    int m_useCountHammer = 0;
    int m_useCountLineH = 0;
    int m_useCountLineV = 0;
    /// Continues used in the current game (the game's); the game-over popup offers one per
    /// game.
    GameValue<GameScript, int, &Game::continues, &Game::SetContinues> m_useCountContinue{*this};
    /// The running score of the current game (the game's).
    GameValue<GameScript, int, &Game::score, &Game::SetScore> m_score{*this};
    /// The best score (the game's).
    GameValue<GameScript, int, &Game::bestScore, &Game::SetBestScore> m_bestScore{*this};
    SpriteRef m_imageChangeBlock;
    /// No game is playing (the game's; true without a board).
    GameValue<GameScript, bool, &Game::isGameOver, &Game::SetGameOver, true> m_isGameOver{*this};
    /// The scene's drag holder (scene).
    Ref<MovePanel> m_movePanel;
    /// Digit pictures 0 to 9 (scene).
    std::vector<SpriteRef> m_spriteNums;
    /// Names of the block-break effects (scene).
    std::vector<std::string> m_breakParName;
    /// The break-effect template (prefab path) for each block index (scene).
    std::vector<std::string> m_breakParticles;
    /// The last SetScore raised the best score.
    bool m_isBestScore = false;

    // The game popups live in the app layer, above the board, and hook in here. The game-over
    // hook gets (best, score, isNewBest) when its container opens; the review hook gets the
    // step to run when the review popup closes, and answers false when the container holds
    // no review popup to take it (the game-over path then goes on at once).
    std::function<void(int, int, bool)> m_onGameOverPopup;
    std::function<bool(std::function<void()>)> m_onReviewPopup;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Score 0, display "0", item counts 0, game not over.
    void ResetData();
    /// Adds `score` to the game's score and shows it.
    void SetScore(int score);
    /// Shows one addition to the score: the displays count up, and the board tells the app
    /// (which keeps the best score, the analytics and the leaderboard up).
    void ShowScore(const ScoreStep& step);
    /// Opens the combo popup with the combo count and the move's clear score.
    void ShowComboPop(int combo, int score);
    /// The last step of a game over: the review request or the game-over popup.
    void ShowGameOver();
    /// Continues the game (the continue control).
    void OnUseContinueGame();

private:
    /// Opens the game-over popup and deletes the saved game.
    void OpenGameOverPopup();

    static inline Ref<GameScript> _instance;
};

}  // namespace lb
