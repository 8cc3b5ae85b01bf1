// The clips reach the game through Resources at "Sound/<name>".
#include <gtest/gtest.h>

#include "content/sound/AudioWiring.h"
#include "content/sound/SoundBank.h"
#include "content/sound/SoundContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/app/audio/BgmManager.h"
#include "game/app/audio/FxManager.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

using SoundContentTest = test::EngineTest;

// Loads clips by path and checks that each one points at the sample memory of the shared rendered
// sound, then wires the effect and music managers and checks what their players hold. Content is
// registered first in each test, before anything is loaded or wired.
TEST_F(SoundContentTest, EveryClipLoadsAsAMonoClipSharedWithTheRenderedSound) {
    RegisterSoundContent();
    // A new effect is covered here only once its name is added to this list.
    for (const char* name : {"blockFix", "breakBlock", "pickBlock", "click", "clickCancel",
                             "startGame", "gameOverCheer", "impact", "noPlace", "popup", "intro"}) {
        SCOPED_TRACE(name);
        auto clip = Resources::Load<AudioClip>(sound::SoundPath(name));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->sampleRate(), 44100);
        EXPECT_EQ(clip->channels(), 1);
        // The clip plays the rendered samples in place: no second copy of any sound.
        EXPECT_EQ(clip->data().data(),
                  sound::RenderedSound(*sound::FindSoundRecipe(name))->samples.data());
        // Loading again while the first clip is held must give the same object, not an equal one.
        EXPECT_EQ(Resources::Load<AudioClip>(sound::SoundPath(name)), clip);
    }
}

TEST_F(SoundContentTest, WiredManagersPlayTheSynthesisedClips) {
    RegisterSoundContent();
    FxManager* fx = FxManager::Instance();
    WireFxManager(*fx);
    for (const auto* clip :
         {&fx->m_blockFix, &fx->m_breakBlock, &fx->m_pickBlock, &fx->m_click, &fx->m_clickCancel,
          &fx->m_startGame, &fx->m_gameOverCheer, &fx->m_impact, &fx->m_noPlace})
        EXPECT_NE(*clip, nullptr);
    fx->PlayClick();
    // The effect plays from an AudioSource on a child object, so one click leaves exactly one
    // child.
    ASSERT_EQ(fx->gameObject()->children().size(), 1u);
    auto* player = fx->gameObject()->children().front()->GetComponent<AudioSource>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->clip(), fx->m_click);

    BgmManager* bgm = BgmManager::Instance();
    WireBgmManager(*bgm);
    // Stops the test here if wiring set no source, since the lines below dereference it.
    ASSERT_TRUE(bgm->m_audioSource);
    EXPECT_EQ(bgm->m_audioSource->clip(), bgm->m_bgm1);
    EXPECT_TRUE(bgm->m_audioSource->loop());
    EXPECT_TRUE(bgm->m_audioSource->isPlaying());
}

TEST_F(SoundContentTest, WithTheMusicSwitchOffTheWiredPlayerWaits) {
    RegisterSoundContent();
    // Stored before the manager is first asked for in this test, so creation and wiring both see
    // the switch at 0.
    Prefs::SetInt("IsBgmOn", 0);
    BgmManager* bgm = BgmManager::Instance();
    WireBgmManager(*bgm);
    EXPECT_FALSE(bgm->m_audioSource->isPlaying());
    // Volume is checked as well as playback: a player that was merely stopped at full volume would
    // fail.
    EXPECT_FLOAT_EQ(bgm->m_audioSource->volume(), 0.0f);
}

}  // namespace
}  // namespace lb
