/*
 * Looks up registered clips by name and hands them to the effect and music managers, along with
 * the objects they play through. SetUpAudioManagers drives the wiring: it registers the sound
 * content if needed, then wires a manager whose marker field is still empty. Registration has to
 * come first, because looking up an unregistered clip gives null, which the wiring stores as it
 * is.
 */
#include "content/sound/AudioWiring.h"

#include "content/sound/SoundBank.h"
#include "content/sound/SoundContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/app/audio/BgmManager.h"
#include "game/app/audio/FxManager.h"
#include "game/app/audio/FxSound.h"
#include "game/data/StoredKeys.h"

namespace lb {

namespace {
std::shared_ptr<AudioClip> Sound(std::string_view name) {
    const std::string path = sound::SoundPath(name);
    if (!Engine::Get().resources().Has<AudioClip>(path))
        return nullptr;
    return Resources::Load<AudioClip>(path);
}
}  // namespace

PrefabTemplate FxSoundTemplate() {
    return [](Transform* parent) {
        GameObject* go = GameObject::Create("FxSound", parent);
        auto* sound = go->AddComponent<FxSound>();
        sound->m_audioSource = go->AddComponent<AudioSource>();
        return go;
    };
}

void WireFxManager(FxManager& fx) {
    fx.m_fxSoundObjc = FxSoundTemplate();
    fx.m_blockFix = Sound("blockFix");
    fx.m_breakBlock = Sound("breakBlock");
    fx.m_breakSteps.clear();
    // The push order fixes the index: 2 * step, plus 1 for "x2", so "breakBlockC3x2" lands at 7.
    // Step 0 adds no "C" part. A missing clip still takes its place as null, which keeps later
    // indexes right.
    for (int step = 0; step <= 4; ++step)
        for (const char* layers : {"", "x2"}) {
            const std::string name =
                std::string("breakBlock") + (step ? "C" + std::to_string(step) : "") + layers;
            fx.m_breakSteps.push_back(Sound(name));
        }
    fx.m_pickBlock = Sound("pickBlock");
    fx.m_click = Sound("click");
    fx.m_clickCancel = Sound("clickCancel");
    fx.m_startGame = Sound("startGame");
    fx.m_gameOverCheer = Sound("gameOverCheer");
    fx.m_impact = Sound("impact");
    fx.m_noPlace = Sound("noPlace");
}

void WireBgmManager(BgmManager& bgm) {
    AudioSource* player = bgm.m_audioSource.get();
    if (!player) {
        player = bgm.gameObject()->GetComponent<AudioSource>();
        if (!player)
            player = bgm.gameObject()->AddComponent<AudioSource>();
        bgm.m_audioSource = player;
    }
    bgm.m_bgm1 = Sound("bgm1");
    player->SetLoop(true);
    // With nothing stored, the default of 1 turns the music on.
    const bool on = Prefs::GetInt(StoredKeys::IsBgmOn, 1) == 1;
    player->SetVolume(on ? 0.3f : 0.0f);
    player->SetClip(bgm.m_bgm1);
    player->playOnAwake = on;
    // The isPlaying check keeps music that is already running from being started again.
    if (on && player->isActiveAndEnabled() && !player->isPlaying())
        player->Play();
}

void SetUpAudioManagers() {
    // "click" alone stands for the whole sound content here.
    if (!Engine::Get().resources().Has<AudioClip>(sound::SoundPath("click")))
        RegisterSoundContent();
    if (FxManager* fx = FxManager::Instance(); fx && !fx->m_fxSoundObjc)
        WireFxManager(*fx);
    // A null m_bgm1 marks an unwired manager, so if the clip lookup gave null, the next call wires
    // it again.
    if (BgmManager* bgm = BgmManager::Instance(); bgm && !bgm->m_bgm1)
        WireBgmManager(*bgm);
}

std::shared_ptr<AudioClip> PopupOpenSound() {
    return Sound("popup");
}

std::shared_ptr<AudioClip> HintSound() {
    return Sound("hint");
}

std::shared_ptr<AudioClip> StarSound() {
    return Sound("star");
}

}  // namespace lb
