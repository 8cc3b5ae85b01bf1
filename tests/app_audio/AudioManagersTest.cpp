// FxManager and BgmManager over the silent audio backend: the anti-stacking rules, the
// delayed fade, the stored switches and the music fades.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/app/audio/BgmManager.h"
#include "game/app/audio/FxManager.h"
#include "game/app/audio/FxSound.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

// Plays effects and music through their managers on a stepped engine and judges the result by the
// players built and by each source's volume, clip and position. Every accepted effect builds a
// child object under the manager, so the built counter tells how many plays got through and the
// children tell how many are still alive. Two lists in the effect manager decide whether a repeat
// is held back. Music runs on one looping source handed to its manager, which fades it between 0
// and 0.3. Both managers look at their stored switch when a play is requested.
constexpr float kFrame = 1.0f / 60;

// Makes a clip with a length and no sound. The length matters, because an effect player lives as
// long as its clip.
std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    return std::make_shared<AudioClip>(AudioClip::Silent(name, seconds));
}

class FxManagerTest : public test::EngineTest {
protected:
    FxManagerTest() {
        fx = FxManager::Instance();
        // Stands in for the effect template. The new object must be a child of the given parent,
        // since Players() and LastPlayer() look for it there, and its audio source must be set for
        // the manager to play through.
        fx->m_fxSoundObjc = [this](Transform* parent) {
            ++built;
            GameObject* go = GameObject::Create("FxSound", parent);
            auto* sound = go->AddComponent<FxSound>();
            sound->m_audioSource = go->AddComponent<AudioSource>();
            return go;
        };
        fx->m_click = Clip("click", 0.05);
        fx->m_breakBlock = Clip("breakBlock", 0.6);
        fx->m_blockFix = Clip("blockFix", 1.0);
    }
    /// The effect players alive under the manager.
    int Players() const { return int(fx->gameObject()->children().size()); }
    // The newest player is the last child. There must be at least one, so call this only after a
    // play that was accepted.
    AudioSource* LastPlayer() const {
        return fx->gameObject()->children().back()->GetComponent<AudioSource>();
    }

    FxManager* fx = nullptr;
    int built = 0;
};

// The second click comes 0 seconds after the first and is dropped; after 0.2 seconds the tenth has
// passed. ClearSameTimeClips() lifts the hold at once, with no time in between.
TEST_F(FxManagerTest, TheSameClipWithinATenthOfASecondPlaysOnce) {
    fx->PlayClick();
    fx->PlayClick();
    EXPECT_EQ(built, 1);
    fx->PlayFx(fx->m_blockFix, 1, 0);  // another clip is not held back
    EXPECT_EQ(built, 2);
    m_engine->StepSeconds(0.2f);
    fx->PlayClick();
    EXPECT_EQ(built, 3);
    fx->ClearSameTimeClips();
    fx->PlayClick();
    EXPECT_EQ(built, 4);
}

TEST_F(FxManagerTest, OneBlockBreakSoundAtATime) {
    struct Case {
        double clipSeconds;
        int expectedPlays;
    };
    // At 0.5 seconds the 1.0-second clip is still running and blocks the next play, although its
    // fade has already made it silent. The 0.3-second clip has ended by then, so a second play
    // gets through.
    for (const Case c : {Case{1.0, 1}, Case{0.3, 2}}) {
        SCOPED_TRACE(c.clipSeconds);
        fx->m_breakBlock = Clip("breakBlock", c.clipSeconds);
        built = 0;
        fx->PlayFx(fx->m_breakBlock, 1, 0.1f);
        fx->PlayFx(fx->m_breakBlock, 1, 0.1f);  // the same frame: still one
        m_engine->StepSeconds(0.5f);
        fx->PlayFx(fx->m_breakBlock, 1, 0.1f);
        EXPECT_EQ(built, c.expectedPlays);
        m_engine->StepSeconds(1.2f);  // every player ends and lets the clip go
        EXPECT_EQ(Players(), 0);
        EXPECT_TRUE(fx->m_playingClip.empty());
    }
}

// The volume stays full for the delay of 0.1 seconds, then falls to 0 over the next 0.3. The
// checks fall just before 0.1, at about 0.23 and at 0.4. The clip lasts a full second, so the
// player is still there to be read when it turns silent.
TEST_F(FxManagerTest, APlayWithDelayStartsFullAndIsSilentFourTenthsLater) {
    fx->PlayFx(fx->m_blockFix, 1, 0.1f);
    AudioSource* player = LastPlayer();
    ASSERT_NE(player, nullptr);
    Ref<AudioSource> ref(player);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->volume(), 1.0f);
    m_engine->StepSeconds(0.1f - kFrame);
    EXPECT_FLOAT_EQ(player->volume(), 1.0f);
    m_engine->StepSeconds(0.15f);
    EXPECT_GT(player->volume(), 0.0f);
    EXPECT_LT(player->volume(), 1.0f);
    m_engine->StepSeconds(0.15f + kFrame);
    ASSERT_TRUE(ref);
    EXPECT_FLOAT_EQ(player->volume(), 0.0f);

    fx->PlayFx(fx->m_click, 1, 0);  // no delay: no fade
    AudioSource* click = LastPlayer();
    // The click lasts 0.05 seconds, so it has to be read before its player is gone.
    m_engine->StepSeconds(0.03f);
    EXPECT_FLOAT_EQ(click->volume(), 1.0f);
}

TEST_F(FxManagerTest, EffectsOffSilencesTheNextPlayButNotTheRunningOne) {
    fx->PlayFx(fx->m_blockFix, 1, 0);
    AudioSource* running = LastPlayer();
    Prefs::SetInt("IsFxOn", 0);
    fx->PlayClick();
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(running->isPlaying());
    Prefs::SetInt("IsFxOn", 2);  // only 1 counts as on
    fx->PlayFx(fx->m_breakBlock, 1, 0);
    EXPECT_EQ(built, 1);
    // A refused play must leave no entry behind. No player would exist to remove it, and the break
    // sound would stay blocked.
    EXPECT_TRUE(fx->m_playingClip.empty());
    EXPECT_EQ(fx->m_sameTimeClip.size(), 1u);  // the fix sound's entry only
}

// A null clip and a missing template are both turned away before either list is changed.
TEST_F(FxManagerTest, WithoutATemplateOrAClipNothingPlaysAndTheListsStayUntouched) {
    fx->PlayFx(nullptr, 1, 0);
    fx->m_fxSoundObjc = nullptr;
    fx->PlayClick();
    fx->PlayFx(fx->m_breakBlock, 1, 0);
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(fx->m_sameTimeClip.empty());
    EXPECT_TRUE(fx->m_playingClip.empty());
}

TEST_F(FxManagerTest, EffectPlayersSitUnderTheManagerAndEndWithTheirClip) {
    fx->PlayClick();
    ASSERT_EQ(Players(), 1);
    GameObject* player = fx->gameObject()->children().front().get();
    EXPECT_EQ(player->transform()->localScale().x, 1.0f);
    m_engine->StepSeconds(0.1f);
    EXPECT_EQ(Players(), 0);
}

// The clip is released when the player goes, not when the clip's time is up; otherwise a player
// removed early would block the break sound. The replay comes one frame later, so the
// tenth-of-a-second rule does not hold the break sound back.
TEST_F(FxManagerTest, ABreakPlayerDestroyedEarlyLetsTheClipGo) {
    fx->PlayFx(fx->m_breakBlock, 1, 0);
    ASSERT_EQ(fx->m_playingClip.size(), 1u);
    Object::Destroy(fx->gameObject()->children().front().get());
    m_engine->Step(kFrame);
    EXPECT_TRUE(fx->m_playingClip.empty());
    fx->PlayFx(fx->m_breakBlock, 1, 0);
    EXPECT_EQ(built, 2);
}

class BgmManagerTest : public test::EngineTest {
protected:
    BgmManagerTest() {
        bgm = BgmManager::Instance();
        source = bgm->gameObject()->AddComponent<AudioSource>();
        source->SetLoop(true);
        // Starting from silence makes the fade to 0.3 visible.
        source->SetVolume(0);
        bgm->m_audioSource = source;
        bgm->m_bgm1 = Clip("bgm1", 40);
    }
    BgmManager* bgm = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(BgmManagerTest, PlayFadesInAndStopFadesOutWhileThePlayerRuns) {
    bgm->PlayBgm(bgm->m_bgm1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), bgm->m_bgm1);
    // A little longer than the fade, so the volume has reached its end value.
    m_engine->StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);

    bgm->StopBgm();
    m_engine->StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    const double before = source->time();
    // Stopping only fades the volume. The position kept moving through both waits, about 0.7
    // seconds, which gives the restart below something to be compared with.
    EXPECT_GT(before, 0.5);

    bgm->PlayBgm(bgm->m_bgm1);  // restarts from the beginning
    EXPECT_LT(source->time(), before);
    m_engine->StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
}

// With the switch off, a play request leaves the source as it is, idle or running: the other clip
// and the null clip change neither the music nor its volume. StopBgm() does not depend on the
// switch.
TEST_F(BgmManagerTest, WithTheMusicSwitchOffPlayNeitherStartsNorStops) {
    Prefs::SetInt("IsBgmOn", 0);
    bgm->PlayBgm(bgm->m_bgm1);
    EXPECT_FALSE(source->isPlaying());

    Prefs::SetInt("IsBgmOn", 1);
    bgm->PlayBgm(bgm->m_bgm1);
    m_engine->StepSeconds(0.35f);
    Prefs::SetInt("IsBgmOn", 0);
    bgm->PlayBgm(Clip("other", 10));
    bgm->PlayBgm(nullptr);
    m_engine->StepSeconds(0.35f);
    EXPECT_EQ(source->clip(), bgm->m_bgm1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);

    bgm->StopBgm();  // stopping always works
    m_engine->StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
}

TEST_F(BgmManagerTest, PauseHoldsTheMusicAndResumeGoesOn) {
    bgm->PlayBgm(bgm->m_bgm1);
    m_engine->StepSeconds(0.5f);
    bgm->PauseBgm();
    const double at = source->time();
    m_engine->StepSeconds(0.5f);
    EXPECT_TRUE(source->isPaused());
    // The position must be exactly equal, since a paused source does not advance at all.
    EXPECT_DOUBLE_EQ(source->time(), at);
    bgm->ResumeBgm();
    m_engine->StepSeconds(0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), at);
}

// Only the manager's pointer is cleared; the source still exists, so the test can confirm that
// none of the four calls reached it.
TEST_F(BgmManagerTest, WithoutAPlayerNothingHappens) {
    bgm->m_audioSource = nullptr;
    bgm->PlayBgm(bgm->m_bgm1);
    bgm->StopBgm();
    bgm->PauseBgm();
    bgm->ResumeBgm();
    m_engine->StepSeconds(0.35f);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace lb
