/*
 * Shows a short message by driving a canvas group's alpha from two counters, the time shown and
 * the time left. Show restarts both, and Update turns them into an alpha each frame until the time
 * runs out. AddScreenNotice builds the object and connects its text and group, while Awake and
 * OnDestroy tie the device's URL failure handler to the component's life.
 */
#include "content/screens/ScreenNotice.h"

#include <algorithm>

#include "content/screens/ScreenSprites.h"
#include "content/screens/ScreenWidgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/corelib/StringTable.h"

namespace lb::screens {

namespace {
constexpr float kFade = 0.25f;
constexpr Vec2 kSize{560, 64};
}  // namespace

void ScreenNotice::Awake() {
    // The handler outlives this call, so it keeps a Ref it can test instead of a bare pointer.
    Ref<ScreenNotice> self(this);
    Engine::Get().device().SetUrlFailureHandler([self](const std::string&) {
        if (self)
            self->Show(Tr("The link could not be opened."));
    });
}

void ScreenNotice::OnDestroy() {
    // At shutdown the engine may already be gone.
    if (Engine::Exists())
        Engine::Get().device().SetUrlFailureHandler(nullptr);
}

void ScreenNotice::Show(const std::string& text, float seconds) {
    if (m_text)
        m_text->SetText(text);
    // At least 0.5 s, so that the fade in and the fade out (0.25 s each) both fit.
    m_for = std::max(seconds, 2 * kFade);
    m_shown = 0;
    m_left = m_for;
    if (m_group)
        m_group->SetAlpha(0);
}

void ScreenNotice::Update() {
    if (m_left <= 0)
        return;
    // Unscaled, so the notice also runs while game time is stopped.
    const float dt = Time::unscaledDeltaTime();
    m_shown += dt;
    m_left -= dt;
    // The nearer end decides: 0.125 s after the start or before the end gives 0.125 / 0.25 = 0.5,
    // and the middle is capped at 1.
    const float alpha = std::clamp(std::min(m_shown, std::max(0.0f, m_left)) / kFade, 0.0f, 1.0f);
    if (m_group)
        m_group->SetAlpha(alpha);
    if (m_left <= 0 && m_group)
        m_group->SetAlpha(0);
}

ScreenNotice* AddScreenNotice(Transform* canvas) {
    GameObject* go = GameObject::CreateUI("ScreenNotice", canvas);
    go->rectTransform()->SetAnchoredPosition({0, -405});
    go->rectTransform()->SetSizeDelta(kSize);
    auto* group = go->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    // Taps go through to what lies under the pill, even while it shows.
    group->blocksRaycasts = false;
    AddImage("Back", go->transform(), {0, 0}, kSize,
             MakePillSprite(int(kSize.x), int(kSize.y), 0xFFFFFF), Color::Hex(0x0B0D1E, 0.92f));
    Text* text = AddLabel("Text", go->transform(), {0, 1}, {kSize.x - 40, kSize.y - 8}, "", 22,
                          kInk, FontStyle::Normal);
    auto* notice = go->AddComponent<ScreenNotice>();
    notice->m_text = text;
    notice->m_group = group;
    AddLayer(go, 900);
    return notice;
}

}  // namespace lb::screens
