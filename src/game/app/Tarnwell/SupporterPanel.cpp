/*
 * Shows the titles and rebuilds the card list when the screen turns. Update spots the change and
 * calls OnOrientationChanged, which restarts Relayout; that routine makes the panel transparent,
 * starts FadeTo and switches the layout components off and on, one after the other. The two
 * handles let a new turn stop both routines first.
 */
#include "game/app/Tarnwell/SupporterPanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/app/Tarnwell/SupporterTexts.h"

namespace lb::Tarnwell {

namespace {

ScreenOrientation CurrentOrientation() {
    const Device& device = Engine::Get().device();
    // A square screen counts as portrait.
    return device.screenWidth() > device.screenHeight() ? ScreenOrientation::LandscapeLeft
                                                        : ScreenOrientation::Portrait;
}

template <class T>
void Restart(GameObject* go) {
    if (!go)
        return;
    if (T* c = go->GetComponent<T>()) {
        c->SetEnabled(false);
        c->SetEnabled(true);
    }
}

}  // namespace

void SupporterPanel::Awake() {
    const auto titles = PanelTitles(Application::systemLanguage());
    const Ref<Text>* fields[] = {&txtTitle1, &txtTitle2, &txtTitle3, &txtTitle4};
    for (size_t i = 0; i < 4; ++i)
        if (*fields[i])
            (*fields[i])->SetText(titles[i]);
}

void SupporterPanel::Start() {
    if (RectTransform* rt = rtPopup.get()) {
        rt->SetLocalPosition({0, 0, 0});
        rt->SetAnchoredPosition({0, 0});
        rt->SetLocalScale({1, 1, 1});
    }
}

void SupporterPanel::Update() {
    const ScreenOrientation now = CurrentOrientation();
    if (now == lastOrientation)
        return;
    // Stored before the handler runs, so one turn is handled once; the first frame counts as a
    // turn when the layout's starting value differs from the screen.
    lastOrientation = now;
    OnOrientationChanged();
}

void SupporterPanel::Close() {
    Object::Destroy(gameObject());
}

void SupporterPanel::OnOrientationChanged() {
    // A turn while the previous one is still being handled starts over from transparent.
    StopCoroutine(m_relayout);
    StopCoroutine(m_fade);
    m_relayout = StartCoroutine(Relayout());
}

Routine SupporterPanel::Relayout() {
    if (canvasGroup)
        canvasGroup->SetAlpha(0);
    m_fade = StartCoroutine(FadeTo(1));
    co_await WaitForEndOfFrame{};
    Restart<VerticalLayoutGroup>(contents.get());
    // The fitter waits one more frame end, so that it sizes the list from the group's new layout.
    co_await WaitForEndOfFrame{};
    Restart<ContentSizeFitter>(contents.get());
}

Routine SupporterPanel::FadeTo(float target) {
    const float start = Time::time();
    while (canvasGroup && canvasGroup->alpha() != target) {
        // The share of the remaining gap covered this frame, growing with the elapsed time: 0.15 s
        // in, with a 0.02 s frame, it is 0.02 * 0.5 = 0.01. The clamp stops the alpha from passing
        // the target.
        const float t = std::clamp(Time::deltaTime() * ((Time::time() - start) / 0.3f), 0.f, 1.f);
        const float alpha = canvasGroup->alpha();
        canvasGroup->SetAlpha(alpha + (target - alpha) * t);
        co_await NextFrame{};
    }
}

}  // namespace lb::Tarnwell
