/*
 * Turns a request for a clip into a fresh player object under the manager's transform, after
 * filtering repeats through two lists. PlayFx puts a break clip in m_playingClip, where it blocks
 * the whole break family, and any other clip in m_sameTimeClip, where it blocks only itself until
 * a tween removes it. BreakClip chooses the clip for a clear but does not play it.
 */
#include "game/app/audio/FxManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/app/audio/FxSound.h"
#include "game/data/StoredKeys.h"

namespace lb {

namespace {
constexpr float kSameTimeSeconds = 0.1f;
constexpr float kFadeSeconds = 0.3f;

bool Contains(const std::vector<std::shared_ptr<AudioClip>>& list,
              const std::shared_ptr<AudioClip>& clip) {
    return std::find(list.begin(), list.end(), clip) != list.end();
}
}  // namespace

std::shared_ptr<AudioClip> FxManager::BreakClip(int lines, int combo) const {
    // Combo 1 or lower gives step 0, combo 5 or higher gives step 4. Combo 3 with two lines gives
    // 2 x 2 + 1 = 5; a short list or an empty slot falls back to m_breakBlock.
    const int step = std::clamp(combo - 1, 0, 4);
    const size_t index = size_t(2 * step + (lines >= 2 ? 1 : 0));
    if (index < m_breakSteps.size() && m_breakSteps[index])
        return m_breakSteps[index];
    return m_breakBlock;
}

bool FxManager::IsBreak(const std::shared_ptr<AudioClip>& clip) const {
    return clip && (clip == m_breakBlock || Contains(m_breakSteps, clip));
}

void FxManager::PlayFx(const std::shared_ptr<AudioClip>& clip, float volume, float delay) {
    // Tested before either list is touched, so a muted effect blocks nothing later. With nothing
    // stored the switch counts as on.
    if (!m_fxSoundObjc || Prefs::GetInt(StoredKeys::IsFxOn, 1) != 1 || !clip)
        return;

    if (IsBreak(clip)) {
        for (const auto& playing : m_playingClip)
            if (IsBreak(playing))
                return;  // one block-break sound at a time
        m_playingClip.push_back(clip);
    } else {
        if (Contains(m_sameTimeClip, clip))
            return;
        m_sameTimeClip.push_back(clip);
        Ref<FxManager> self(this);
        Tweens::DelayedCall(kSameTimeSeconds, [self, clip] {
            if (!self)
                return;
            // ClearSameTimeClips may have emptied the list before the tween fires, so the clip is
            // looked up again.
            auto& list = self->m_sameTimeClip;
            if (auto it = std::find(list.begin(), list.end(), clip); it != list.end())
                list.erase(it);
        }).SetTarget(this);
    }

    GameObject* copy = InstantiateUnder(m_fxSoundObjc, transform());
    FxSound* fx = copy ? copy->GetComponentInChildren<FxSound>(true) : nullptr;
    if (!fx) {
        // A template without an FxSound could never end its sound: release what was taken.
        Log::Error("FxManager: the effect template has no FxSound");
        if (copy)
            Object::Destroy(copy);
        // The clip pushed above is still the last entry; left in, it would block later break
        // sounds. Other clips leave through their tween.
        if (IsBreak(clip))
            m_playingClip.pop_back();
        return;
    }
    copy->transform()->SetLocalPosition({0, 0, 0});
    copy->transform()->SetLocalScale({1, 1, 1});

    AudioSource* source = fx->m_audioSource.get();
    if (source)
        source->SetVolume(volume);
    fx->Play(clip);
    // With delay 1 the volume starts falling at 1 second and reaches 0 at 1.3 seconds.
    if (delay > 0 && source) {
        Ref<AudioSource> player(source);
        Tweens::To([player] { return player ? player->volume() : 0.0f; },
                   [player](float v) {
                       if (player)
                           player->SetVolume(v);
                   },
                   0.0f, kFadeSeconds, source)
            .SetDelay(delay);
    }
}

void FxManager::PlayClick() {
    PlayFx(m_click, 1, 0);
}

void FxManager::ClearSameTimeClips() {
    m_sameTimeClip.clear();
}

}  // namespace lb
