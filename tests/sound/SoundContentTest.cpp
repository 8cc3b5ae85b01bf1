// The clips reach the game through Resources at "Sound/<name>".
#include <gtest/gtest.h>

#include "content/sound/SoundBank.h"
#include "content/sound/SoundContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

using SoundContentTest = test::EngineTest;

TEST_F(SoundContentTest, EveryClipLoadsAsAMonoClipAndIsShared) {
    RegisterSoundContent();
    for (const char* name : {"blockFix", "breakBlock", "pickBlock", "click", "clickCancel",
                             "startGame", "gameOverCheer", "impact", "noPlace", "popup", "intro"}) {
        SCOPED_TRACE(name);
        auto clip = Resources::Load<AudioClip>(sound::SoundPath(name));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->sampleRate(), 44100);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->data(), sound::RenderedSound(*sound::FindSoundRecipe(name))->samples);
        EXPECT_EQ(Resources::Load<AudioClip>(sound::SoundPath(name)), clip);
    }
}

}  // namespace
}  // namespace lb
