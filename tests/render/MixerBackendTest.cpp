// SDL_mixer voices on SDL's dummy sound driver (which plays in real time): start, end,
// pause, resume, stop (with its fade-out), loops, the music streamed without a copy; and a missing
// device leaving the game silent.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlMixerBackend.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

// The sine advances 0.1 radian a sample, about 351 Hz at the default rate. The length is cut to
// whole samples: 0.05 s at 22050 gives 1102.
AudioClip Tone(double seconds, int rate = 22050) {
    std::vector<float> samples(size_t(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.2f * std::sin(float(i) * 0.1f);
    return AudioClip("tone", rate, 1, std::move(samples));
}

/// Calls Update until `done` holds or two seconds of wall time have passed.
template <class F>
bool UpdateUntil(sdl::SdlMixerBackend& b, F done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        // Update runs before each check, so `done` sees the state this step left; 0.01 matches the
        // 10 ms sleep below.
        b.Update(0.01f);
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Timing out returns false, so a voice that never ends fails the caller's expectation instead
    // of hanging the run.
    return false;
}

class MixerBackendTest : public test::EngineTest {
protected:
    void SetUp() override {
        // Set before Open, since SDL reads the variable when it starts audio; the final 0 keeps a
        // driver the environment has already chosen.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        m_backend = sdl::SdlMixerBackend::Open();
        // A fatal failure in SetUp skips the test body, so no test dereferences a null backend.
        ASSERT_TRUE(m_backend) << "the dummy sound driver did not open";
    }
    void TearDown() override { m_backend.reset(); }
    std::unique_ptr<sdl::SdlMixerBackend> m_backend;
};

TEST_F(MixerBackendTest, AVoiceEndsWhenItHasPlayedOut) {
    const AudioClip clip = Tone(0.05);
    const int v = m_backend->Play(clip, 0.8f, false);
    ASSERT_GT(v, 0);
    EXPECT_TRUE(m_backend->IsPlaying(v));
    EXPECT_TRUE(UpdateUntil(*m_backend, [&] { return !m_backend->IsPlaying(v); }));
    // An ended voice must also leave the count, not merely report that it isn't playing.
    EXPECT_EQ(m_backend->voiceCount(), 0);
    // Calls on an ended voice are ignored.
    m_backend->SetVolume(v, 0.1f);
    m_backend->Resume(v);
    EXPECT_FALSE(m_backend->IsPlaying(v));
}

TEST_F(MixerBackendTest, PausedAndLoopingVoicesLiveOnUntilStopped) {
    const AudioClip clip = Tone(0.05);
    const int paused = m_backend->Play(clip, 1, false);
    const int looping = m_backend->Play(clip, 1, true);
    m_backend->Pause(paused);
    EXPECT_FALSE(m_backend->IsPlaying(paused));
    // Four times the clip's 50 ms: a paused voice that secretly ran on, or a loop that played
    // once, would have ended by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    m_backend->Update(0.2f);
    // The count includes the paused voice, though IsPlaying is false for it.
    EXPECT_EQ(m_backend->voiceCount(), 2);
    EXPECT_TRUE(m_backend->IsPlaying(looping));
    m_backend->Resume(paused);
    EXPECT_TRUE(m_backend->IsPlaying(paused));
    EXPECT_TRUE(UpdateUntil(*m_backend, [&] { return !m_backend->IsPlaying(paused); }));
    m_backend->SetMasterVolume(0.5f);
    // For the caller a stop is immediate: the voice leaves IsPlaying and voiceCount at once, and
    // its fade is counted apart.
    m_backend->Stop(looping);
    EXPECT_FALSE(m_backend->IsPlaying(looping));
    EXPECT_EQ(m_backend->voiceCount(), 0);
    // Stopped while sounding, it fades out on its channel, which is then let go.
    EXPECT_EQ(m_backend->fadingCount(), 1);
    EXPECT_TRUE(UpdateUntil(*m_backend, [&] { return m_backend->fadingCount() == 0; }));
}

TEST_F(MixerBackendTest, ManyVoicesAtOnceEachGetAChannel) {
    // Half a second long, so that all forty still sound when checked; SDL_mixer allocates only 8
    // channels by default.
    const AudioClip clip = Tone(0.5);
    std::vector<int> voices;
    for (int i = 0; i < 40; ++i)
        voices.push_back(m_backend->Play(clip, 0.1f, false));
    for (int v : voices)
        EXPECT_TRUE(m_backend->IsPlaying(v)) << "voice " << v;
    EXPECT_EQ(m_backend->voiceCount(), 40);
}

TEST_F(MixerBackendTest, TheMusicStreamsFromItsOwnSamplesWithoutACopy) {
    // One second past the streaming limit, where the 0.5 s effect is copied.
    const AudioClip music = Tone(sdl::SdlMixerBackend::kStreamSeconds + 1, 44100);
    const AudioClip effect = Tone(0.5, 44100);
    const int streamed = m_backend->Play(music, 0.5f, true);
    ASSERT_GT(streamed, 0);
    EXPECT_EQ(m_backend->chunkBytes(), 0u) << "the long clip is streamed";
    const int shortOne = m_backend->Play(effect, 1, false);
    EXPECT_GT(m_backend->chunkBytes(), 0u) << "a short clip plays from a copy";
    // The hook plays one stream: a second long clip meanwhile plays from a copy.
    const int second = m_backend->Play(music, 1, false);
    // Two floats, 8 bytes, for each sample; at least rather than exactly, because the short clip's
    // copy may be counted too.
    EXPECT_GE(m_backend->chunkBytes(), size_t(music.samples()) * 2 * sizeof(float));
    m_backend->Stop(second);
    m_backend->Pause(streamed);
    EXPECT_FALSE(m_backend->IsPlaying(streamed));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    m_backend->Update(0.1f);
    EXPECT_EQ(m_backend->voiceCount(), 2) << "a paused stream lives on";
    m_backend->Resume(streamed);
    // This wait also lets the second clip's fade-out finish, so the checks below find no copied
    // bytes and just one fade.
    EXPECT_TRUE(UpdateUntil(*m_backend, [&] { return !m_backend->IsPlaying(shortOne); }));
    EXPECT_TRUE(m_backend->IsPlaying(streamed)) << "the looping stream plays on";
    m_backend->Stop(streamed);
    EXPECT_EQ(m_backend->voiceCount(), 0);
    // Once it has stopped, the next long clip streams again, beside the first one's fade-out.
    const int again = m_backend->Play(music, 1, false);
    EXPECT_TRUE(m_backend->IsPlaying(again));
    EXPECT_EQ(m_backend->chunkBytes(), 0u);
    EXPECT_EQ(m_backend->fadingCount(), 1);
    EXPECT_TRUE(UpdateUntil(*m_backend, [&] { return m_backend->fadingCount() == 0; }));
    // The end of the old stream's fade must not cut off the new stream of the same clip.
    EXPECT_TRUE(m_backend->IsPlaying(again));
}

TEST(MixerBackendMissingDevice, OpenFailsWithOneLogLine) {
    // Declared before the engine, so the directory outlives it.
    test::TempDir dir;
    EngineConfig c;
    c.dataDir = dir.path();
    c.quietLog = true;
    Engine engine(c);
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto backend = sdl::SdlMixerBackend::Open();
    // Restored before the expectations, so later tests in this process get their driver back; an
    // unset variable is unset again, not left empty.
    if (old) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(backend, nullptr);
    int lines = 0;
    // Each entry containing the word adds one: zero would mean a silent failure, two a repeated
    // message.
    for (const auto& e : engine.log().Entries())
        lines += e.text.find("silently") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace lb
