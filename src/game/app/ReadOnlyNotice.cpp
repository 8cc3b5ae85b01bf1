/*
 * Runs the notice from one timer: enabling starts it, each frame turns it into an opacity, and
 * disabling or running out stops it.
 */
#include "game/app/ReadOnlyNotice.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"

namespace lb {

void ReadOnlyNotice::OnEnable() {
    if (group)
        group->SetAlpha(0);
    if (!m_shown && Prefs::IsReadOnly()) {
        m_shown = true;
        m_time = 0;
    }
}

void ReadOnlyNotice::OnDisable() {
    m_time = -1;  // leaving the title ends it: it was seen
    if (group)
        group->SetAlpha(0);
}

void ReadOnlyNotice::Update() {
    if (m_time < 0 || !group)
        return;
    m_time += Time::deltaTime();
    const float out = m_time - kFadeIn - kHold;
    // The lower ramp wins: at 0.2 s the rise gives 0.5, at 6.8 s the fall gives 0.5.
    group->SetAlpha(std::clamp(std::min(m_time / kFadeIn, 1 - out / kFadeOut), 0.f, 1.f));
    if (out >= kFadeOut)
        m_time = -1;
}

}  // namespace lb
