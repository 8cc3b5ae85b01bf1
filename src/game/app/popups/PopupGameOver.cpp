/*
 * Runs the end-of-game screen, from the score hand-over to the replay. ConnectGameOverPopups
 * installs two hooks on the GameScript; the first finds the popup in its container and calls
 * SetScore, which fills the digit rows and, for a new best, hides the popup's parts behind the
 * celebration until ShowAfterRecord brings them back. OnClose hides the container and resets the
 * game, and the other handlers leave the popup open.
 */
#include "game/app/popups/PopupGameOver.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/app/AnimatorCallback.h"
#include "game/app/audio/FxManager.h"
#include "game/app/popups/PlayerEvents.h"
#include "game/app/popups/PopupReview.h"
#include "game/app/popups/ScreenshotShare.h"
#include "game/board/GameManager.h"
#include "game/board/GameScript.h"
#include "game/data/Static.h"
#include "game/services/config/Define.h"
#include "game/services/gamecenter/GameCenterManager.h"

namespace lb {

namespace {

// The popup's appearing clip, played when it shows after the celebration.
constexpr const char* kOpenClip = "PopupOpen";

void PlayClick() {
    if (FxManager* fx = FxManager::Existing())
        fx->PlayClick();
}

// Looks only at the container's first child, not deeper. Gives null for a missing or empty
// container, or when that child has no T, so callers must check the result.
template <class T>
T* FirstChildComponent(GameObject* container) {
    if (!container || container->transform()->childCount() == 0)
        return nullptr;
    return container->transform()->GetChild(0)->gameObject()->GetComponent<T>();
}

}  // namespace

void PopupGameOver::AddDigits(int number, Transform* parent, const PrefabTemplate& digit,
                              const std::vector<SpriteRef>& sprites) {
    // Zero draws no digit at all, so a score of 0 leaves its row empty. Stopping negatives here
    // also keeps a minus sign out of the digit loop.
    if (number <= 0)
        return;
    const std::string digits = std::to_string(number);
    for (char ch : digits) {
        GameObject* copy = InstantiateUnder(digit, parent);
        if (!copy)
            continue;
        copy->transform()->SetPosition({0, 0, 0});
        copy->transform()->SetLocalScale({1, 1, 1});
        // The character's distance from '0' is the sprite index: 120 uses sprites 1, 2 and 0 in
        // that order. A digit beyond the sprite list keeps the template's picture.
        const size_t d = size_t(ch - '0');
        if (auto* image = copy->GetComponent<Image>(); image && d < sprites.size())
            image->SetSprite(sprites[d]);
    }
}

// Appends to the digit rows without clearing them, so it is meant to run once per popup instance;
// a second call would add its digits after the first ones.
void PopupGameOver::SetScore(int best, int score, bool isNewBest) {
    AddDigits(score, m_parentNum.get(), m_imageNum, m_spriteNums);
    AddDigits(best, m_bestParentNum.get(), m_bestImageNum, m_bestSpriteNums);
    if (!isNewBest) {
        if (m_newBest)
            m_newBest->SetActive(false);
        if (m_newRecordPopup)
            m_newRecordPopup->SetActive(false);
        return;
    }
    if (FxManager* fx = FxManager::Existing())
        fx->PlayFx(fx->m_gameOverCheer, 1, 0);
    if (m_newBest)
        m_newBest->SetActive(true);
    if (m_newRecordPopup)
        m_newRecordPopup->SetActive(true);
    for (auto& torch : m_torchs)
        if (torch)
            torch->SetActive(false);
    if (m_newRecordPopup)
        if (auto* callback = m_newRecordPopup->GetComponent<AnimatorCallback>()) {
            m_hiddenForRecord.clear();
            // Only parts that are active now are remembered, so a part that was already off stays
            // off after the celebration.
            for (auto& part : m_afterRecord)
                if (part && part->activeSelf()) {
                    part->SetActive(false);
                    m_hiddenForRecord.push_back(part);
                }
            // The popup can be destroyed while the clip plays, so the callback holds a Ref and
            // does nothing once it is gone.
            Ref<PopupGameOver> self(this);
            callback->Play("NewBestScore", [self] {
                if (!self)
                    return;
                for (auto& torch : self->m_torchs)
                    if (torch)
                        torch->SetActive(true);
                self->ShowAfterRecord();
            });
        }
    AddDigits(best, m_bestParentNum2.get(), m_bestImageNum, m_bestSpriteNums);
    // Reached only for a new best, because the other case returned above; the raised count is
    // saved right away.
    Static::s_userInfo().m_newRecordCount += 1;
    Static::SaveUserData();
}

void PopupGameOver::ShowAfterRecord() {
    if (m_newRecordPopup)
        m_newRecordPopup->SetActive(false);
    for (auto& part : m_hiddenForRecord)
        if (part)
            part->SetActive(true);
    // Emptied once the parts are shown, so that a further call cannot switch them on again.
    m_hiddenForRecord.clear();
    auto* callback = gameObject()->GetComponent<AnimatorCallback>();
    const auto* animator = gameObject()->GetComponent<Animator>();
    // The opening clip is optional: without the callback component, the animator or that state,
    // the parts simply appear.
    if (callback && animator && animator->HasState(kOpenClip))
        callback->Play(kOpenClip, [] {});
}

void PopupGameOver::OnClose(const std::string& closeAnim) {
    PlayClick();
    GameObject* container = gameObject()->parent();
    auto* callback = gameObject()->GetComponent<AnimatorCallback>();
    if (callback && !closeAnim.empty()) {
        // The container is held by Ref because it may be gone by the time the clip ends.
        Ref<GameObject> parent(container);
        callback->Play(closeAnim, [parent] {
            if (parent)
                parent->SetActive(false);
        });
    } else if (container) {
        container->SetActive(false);
    }
    // Does not wait for the closing clip: the reset happens while the popup may still be animating
    // out. Without a GameManager neither the event nor the reset happens.
    if (GameManager* gm = GameManager::Existing()) {
        LogPlayerEvent("GameOver", "Replay", EventDeviceId());
        gm->ResetGame();
    }
}

void PopupGameOver::OnShareGame() {
    PlayClick();
    // Logged before the busy check, so a tap during a running share is still counted though it
    // starts nothing.
    LogPlayerEvent("GameOver", "ShareGame", EventDeviceId());
    if (m_isProcessing)
        return;
    m_isProcessing = true;
    const GameScript* script = GameScript::Existing();
    const int score = script ? script->m_score : 0;
    Ref<PopupGameOver> self(this);
    // The flag is lowered only by this completion callback; until it runs, further share requests
    // are turned away.
    StartCoroutine(ShareScreenshot(Define::Get().GameOverShareText(score), [self] {
        if (self)
            self->m_isProcessing = false;
    }));
}

void PopupGameOver::GoReview() {
    PlayClick();
    OpenStoreReview();
}

void PopupGameOver::OnShowLeaderBoard() {
    PlayClick();
    LogPlayerEvent("MainBtn", "LeaderBoard", EventDeviceId());
    if (GameCenterManager* gc = GameCenterManager::Instance())
        gc->ShowLeaderBoard();
}

// Both hooks look the popup up when they are called, not when they are installed, so they find
// whichever instance the container holds at that moment. They keep the script by Ref and do
// nothing once it is gone.
void ConnectGameOverPopups(GameScript& script) {
    Ref<GameScript> owner(&script);
    script.m_onGameOverPopup = [owner](int best, int score, bool isNewBest) {
        if (!owner)
            return;
        if (auto* popup = FirstChildComponent<PopupGameOver>(owner->m_popupGameOver.get()))
            popup->SetScore(best, score, isNewBest);
    };
    script.m_onReviewPopup = [owner](std::function<void()> next) {
        auto* popup =
            owner ? FirstChildComponent<PopupReview>(owner->m_popupReview.get()) : nullptr;
        // False tells the caller that no popup took `next`, so nothing here will run it. On true
        // the popup owns it as m_callback.
        if (!popup)
            return false;
        popup->m_callback = std::move(next);
        return true;
    };
}

}  // namespace lb
