/*
 * Spends a stored hint and outlines the proposed placement on the board for a short time.
 * OnClickHint checks, pays and calls Show, which fills m_outlines. That list doubles as the
 * "showing" flag: while it has entries Update animates them, and Hide ends the showing by clearing
 * it. Refresh keeps the label in step with the count.
 */
#include "game/app/HintButton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/audio/FxManager.h"
#include "game/board/BlockParent.h"
#include "game/board/BlockSelector.h"
#include "game/board/GameManager.h"
#include "game/board/GameScript.h"
#include "game/board/Hint.h"
#include "game/board/HintProposal.h"
#include "game/board/MovePanel.h"
#include "game/board/Tile.h"

namespace lb {

namespace {
constexpr float kFadeIn = 0.25f;
constexpr float kFadeOut = 0.35f;
constexpr float kPulseLow = 0.55f;
constexpr int kPulses = 2;
}  // namespace

void HintButton::Start() {
    if (Button* b = m_button.get()) {
        Ref<HintButton> self(this);
        b->onClick.AddListener([self] {
            if (self)
                self->OnClickHint();
        });
    }
    Refresh();
}

void HintButton::Update() {
    Refresh();
    if (!showing())
        return;
    const GameManager* gm = GameManager::Existing();
    m_shownFor += Time::deltaTime();
    // The placement was worked out for the board as it stood at Show, so a different occupied()
    // value ends the hint before its time is up.
    if (!gm || gm->m_game.board().occupied() != m_boardAtShow || m_shownFor >= m_showSeconds) {
        Hide();
        return;
    }
    for (const Ref<Image>& outline : m_outlines)
        if (Image* image = outline.get())
            image->SetAlpha(OutlineAlpha(m_shownFor));
}

float HintButton::OutlineAlpha(float t) const {
    // Fades in, breathes kPulses times, fades out by m_showSeconds.
    if (t < kFadeIn)
        return t / kFadeIn;
    if (t > m_showSeconds - kFadeOut)
        return std::max(0.0f, (m_showSeconds - t) / kFadeOut);
    // With the default 2 seconds the middle part lasts 1.4, and phase runs from 0 to 2 over it.
    // Opacity is 1 at both ends, so it joins the fades without a jump, and dips to 0.55 at t = 0.6
    // and t = 1.3.
    const float phase = (t - kFadeIn) / (m_showSeconds - kFadeIn - kFadeOut) * float(kPulses);
    return 1 - (1 - kPulseLow) * 0.5f * (1 - std::cos(2 * 3.14159265f * phase));
}

void HintButton::Refresh() {
    const Hint* hint = Hint::Instance();
    const int count = hint ? hint->GetHintCount() : 0;
    // m_shownCount starts at -1, so the first call writes the label even for a count of 0; later
    // calls return here until the count changes.
    if (count == m_shownCount)
        return;
    m_shownCount = count;
    if (m_textCount)
        m_textCount->SetText(std::to_string(count));
    // Greyed without a hint, but still tappable: the tap says how to get one.
    if (m_group)
        m_group->SetAlpha(count > 0 ? 1.0f : m_greyAlpha);
}

void HintButton::OnClickHint() {
    if (FxManager* fx = FxManager::Instance())
        fx->PlayClick();
    Hint* hint = Hint::Instance();
    const GameManager* gm = GameManager::Existing();
    // Tested before the other guards, so a tap without hints runs m_onEmpty even while an outline
    // is showing or no game is on.
    if (hint && hint->GetHintCount() <= 0) {
        if (m_onEmpty)
            m_onEmpty();
        return;
    }
    if (!hint || showing() || !gm || gm->m_game.isGameOver())
        return;
    const std::optional<HintMove> move = ProposeHint(*gm);
    if (!move)
        return;
    // Paid only once a move has been found, so a board where nothing fits costs nothing.
    hint->DecreaseHintCount(1);
    Prefs::Save();
    Refresh();
    Show(*move);
}

void HintButton::Show(const HintMove& move) {
    GameManager* gm = GameManager::Existing();
    const GameScript* gs = GameScript::Existing();
    if (!gm || size_t(move.slot) >= gm->m_blockSelectors.size())
        return;
    const BlockSelector* slot = gm->m_blockSelectors[size_t(move.slot)];
    if (!slot->m_blockParent)
        return;
    const Piece piece = slot->m_blockParent->piece(slot->m_randNum);
    Color colour = Color::White();
    if (const MovePanel* panel = gs ? gs->m_movePanel.get() : nullptr)
        if (slot->m_randNum >= 0 && size_t(slot->m_randNum) < panel->m_colors.size())
            colour = panel->m_colors[size_t(slot->m_randNum)];

    for (const CellPos& off : piece.offsets) {
        const CellPos c = move.anchor + off;
        // A negative row or column becomes a huge size_t, so this one comparison rejects both ends
        // of the range.
        if (size_t(c.row) >= gm->m_tiles.size() ||
            size_t(c.col) >= gm->m_tiles[size_t(c.row)].size())
            continue;
        Image* outline = gm->m_tiles[size_t(c.row)][size_t(c.col)]->m_imageHint.get();
        if (!outline)
            continue;
        // Starts fully transparent; Update raises the opacity from there.
        outline->SetColor(colour.WithAlpha(0));
        outline->gameObject()->SetActive(true);
        m_outlines.push_back(outline);
    }
    m_boardAtShow = gm->m_game.board().occupied();
    m_shownFor = 0;
    if (FxManager* fx = FxManager::Instance())
        fx->PlayFx(m_sound, 1, 0);
}

void HintButton::Hide() {
    for (const Ref<Image>& outline : m_outlines) {
        if (Image* image = outline.get()) {
            image->SetAlpha(0);
            image->gameObject()->SetActive(false);
        }
    }
    m_outlines.clear();
}

}  // namespace lb
