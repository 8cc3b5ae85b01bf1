/*
 * Connects the pause popup's switches to the stored sound settings and handles the withdrawal of
 * the EU consent. OnEnable lays out the consent button and its two neighbours, and Start repeats
 * that before loading the toggles. The sound handlers save at once, while the withdrawal goes
 * through a second popup whose confirming action closes this one and reopens the consent screen.
 */
#include "game/app/popups/PopupPause.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/device/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Toggle.h"
#include "game/app/MainManager.h"
#include "game/app/audio/FxManager.h"
#include "game/app/consent/WithdrawConsentPopup.h"
#include "game/board/GameScript.h"
#include "game/data/GameData.h"
#include "game/data/StoredKeys.h"
#include "game/services/config/Define.h"

namespace lb {

namespace {
void PlayClick() {
    if (FxManager* fx = FxManager::Existing())
        fx->PlayClick();
}
}  // namespace

void PopupPause::OnEnable() {
    GameObject* consent = m_buttonConsent.get();
    if (!consent)
        return;
    const GameData* data = GameData::Instance();
    const bool asked = data && data->WasAskedStipulationEU();
    // The withdrawal button appears only for a player who was asked for the EU consent; with no
    // GameData it stays hidden.
    consent->SetActive(asked);
    RectTransform* above = m_buttonAboveConsent.get();
    RectTransform* below = m_buttonBelowConsent.get();
    const RectTransform* own = consent->rectTransform();
    if (!above || !below || !own)
        return;
    // The scene positions are kept once, before the first move. Reading them again at a later
    // opening would take shifted positions as the originals and pull the buttons closer each time.
    if (!m_belowKept) {
        m_abovePos = above->anchoredPosition();
        m_belowPos = below->anchoredPosition();
        m_belowKept = true;
    }
    // Without the withdrawal the two others move half its room towards it each.
    const Vec2 middle = own->anchoredPosition();
    // With the neighbours at y 100 and -100 around a button at 0, hiding it puts them at 50 and
    // -50; showing it restores 100 and -100.
    above->SetAnchoredPosition(asked ? m_abovePos : (m_abovePos + middle) * 0.5f);
    below->SetAnchoredPosition(asked ? m_belowPos : (m_belowPos + middle) * 0.5f);
}

void PopupPause::Start() {
    PopupCommon::Start();
    OnEnable();  // the first opening: the scene's fields are set by now
    // The toggles are inverted: on means muted, so a stored 0 shows as on and a missing value
    // shows as off.
    if (m_toggleBgm)
        m_toggleBgm->SetIsOn(Prefs::GetInt(StoredKeys::IsBgmOn, 1) == 0, false);
    if (m_toggleFx)
        m_toggleFx->SetIsOn(Prefs::GetInt(StoredKeys::IsFxOn, 1) == 0, false);
}

void PopupPause::OnClickBgm(bool isOn) {
    PlayClick();
    Prefs::SetInt(StoredKeys::IsBgmOn, isOn ? 0 : 1);
    Prefs::Save();
}

void PopupPause::OnClickFx(bool isOn) {
    // Clicks before storing, so the old setting decides: switching effects off is still heard,
    // switching them on is silent.
    PlayClick();
    Prefs::SetInt(StoredKeys::IsFxOn, isOn ? 0 : 1);
    Prefs::Save();
}

void PopupPause::OnOpenUrl() {
    if (MainManager* main = MainManager::Instance())
        main->OpenPrivacyPolicy();
}

void PopupPause::OnWithdrawConsent() {
    GameScript* script = GameScript::Existing();
    if (!script || !script->m_popupWithdrawConsent)
        return;
    GameObject* confirm = script->m_popupWithdrawConsent.get();
    confirm->SetActive(true);
    if (confirm->transform()->childCount() == 0)
        return;
    auto* popup =
        confirm->transform()->GetChild(0)->gameObject()->GetComponent<WithdrawConsentPopup>();
    if (!popup)
        return;
    Ref<PopupPause> self(this);
    Ref<GameObject> confirmRef(confirm);
    // Runs later, from the confirming button, so each object is checked again and a missing one
    // skips only its own step. It calls Close, not OnClose, so m_callback does not run on this
    // path.
    popup->SetButtons([self, confirmRef] {
        if (GameData* data = GameData::Instance())
            data->SetIsAcceptedStipulationEU(false);
        if (confirmRef)
            confirmRef->SetActive(false);
        if (self)
            self->Close();
        if (GameScript* gs = GameScript::Existing(); gs && gs->m_popupStipulationEU)
            gs->m_popupStipulationEU->SetActive(true);
    });
}

void PopupPause::OnTarnwellGames() {
    PlayClick();
    Application::OpenURL(Define::Get().MOREGAME_URL);
}

void PopupPause::SetCloseCallback(std::function<void()> callback) {
    m_callback = std::move(callback);
}

void PopupPause::OnClose() {
    // Runs a local copy, so the callback may replace or clear m_callback without destroying the
    // function being executed.
    if (auto callback = m_callback)
        callback();
    Close();
}

}  // namespace lb
