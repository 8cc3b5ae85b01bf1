// AudioSource over the silent backend and a recording one: timing, delays, pauses, loops,
// volumes and the source's lifetime.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

/// A backend that notes every call and plays each voice until stopped.
class RecordingBackend : public AudioBackend {
public:
    // The log stays with the test and only its address is kept here, so the test can read and
    // clear it while the audio system owns the backend.
    explicit RecordingBackend(std::vector<std::string>* calls) : m_calls(calls) {}
    int Play(const AudioClip& clip, float volume, bool loop) override {
        Note("Play " + clip.name() + " " + Num(volume) + (loop ? " loop" : ""));
        m_live[++m_next] = true;
        return m_next;
    }
    void SetVolume(int voice, float volume) override {
        Note("SetVolume " + std::to_string(voice) + " " + Num(volume));
    }
    // Pause and Resume leave no note. A paused voice keeps its entry with false, so IsPlaying
    // gives the same answer for it as for a stopped one.
    void Pause(int voice) override { m_live[voice] = false; }
    void Resume(int voice) override { m_live[voice] = true; }
    void Stop(int voice) override {
        Note("Stop " + std::to_string(voice));
        m_live.erase(voice);
    }
    bool IsPlaying(int voice) const override {
        auto it = m_live.find(voice);
        return it != m_live.end() && it->second;
    }
    double Position(int) const override { return 0; }
    void SetMasterVolume(float volume) override { Note("Master " + Num(volume)); }
    void Update(float) override {}

private:
    // Adding a half before the cut to int rounds to the nearest percent: 0.4 gives 40.5 and then
    // "40%". The notes can thus be compared as exact text despite float error.
    static std::string Num(float v) { return std::to_string(int(v * 100 + 0.5f)) + "%"; }
    void Note(std::string s) { m_calls->push_back(std::move(s)); }
    std::vector<std::string>* m_calls;
    std::map<int, bool> m_live;
    int m_next = 0;
};

class AudioSourceTest : public test::EngineTest {
protected:
    AudioSourceTest() {
        clip = std::make_shared<AudioClip>(AudioClip::Silent("one second", 1.0, 8000));
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
    }
    NullAudioBackend& backend() {
        // The reference cast throws std::bad_cast when another backend is installed, so this
        // helper suits only tests that keep the silent one.
        return dynamic_cast<NullAudioBackend&>(m_engine->audio().backend());
    }
    /// Runs frames of 0.05 s of real time.
    void Run(float seconds) { m_engine->StepSeconds(seconds, 0.05f); }

    std::shared_ptr<AudioClip> clip;
    AudioSource* source;
};

TEST_F(AudioSourceTest, ClipMeasuresItsSamples) {
    const AudioClip stereo("beep", 100, 2, std::vector<float>(51, 0.5f));  // 25 whole frames
    EXPECT_EQ(stereo.samples(), 25);
    EXPECT_DOUBLE_EQ(stereo.length(), 0.25);
    const AudioClip broken("bad", 0, 1, std::vector<float>(10, 0));
    EXPECT_EQ(broken.samples(), 0);
    EXPECT_EQ(broken.length(), 0);
}

TEST_F(AudioSourceTest, PlaysForTheClipsLength) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Run(0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
    // The clip lasts 1 s: 0.5 + 0.45 stops one frame short of its end, and the next 0.1 carries it
    // to 1.05, so no check falls on the exact end.
    Run(0.45f);
    EXPECT_TRUE(source->isPlaying());
    Run(0.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    EXPECT_EQ(m_engine->audio().playbackCount(), 0);
}

TEST_F(AudioSourceTest, DelayedStartCountsRealTime) {
    Time::SetTimeScale(0);  // game time stands still; the delay does not
    source->PlayDelayed(0.5f);
    // A pending delay already counts as playing, though no voice exists until the countdown runs
    // out. Nine frames reach 0.45 s, and the tenth starts the voice.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend().voiceCount(), 0);
    Run(0.45f);
    EXPECT_EQ(backend().voiceCount(), 0);
    EXPECT_EQ(source->time(), 0);
    Run(0.05f);
    EXPECT_EQ(backend().voiceCount(), 1);
    Run(0.95f);
    EXPECT_TRUE(source->isPlaying());
    Run(0.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndUnPauseGoesOn) {
    source->Play();
    Run(0.3f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    Run(2.0f);
    EXPECT_NEAR(source->time(), 0.3, 1e-4);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Run(0.2f);
    EXPECT_NEAR(source->time(), 0.5, 1e-4);

    // A paused delayed start holds its countdown.
    source->PlayDelayed(0.2f);
    Run(0.1f);
    source->Pause();
    // Half of the 0.2 s delay is used up. A full second of pause must not touch the other 0.1 s,
    // which runs down after UnPause.
    Run(1.0f);
    EXPECT_EQ(backend().voiceCount(), 0);
    source->UnPause();
    Run(0.1f);
    EXPECT_EQ(backend().voiceCount(), 1);
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnAndStopEndsIt) {
    source->SetLoop(true);
    source->Play();
    Run(3.2f);
    EXPECT_TRUE(source->isPlaying());
    // 3.2 s over a 1 s clip is three full rounds and 0.2 s of the fourth: time() is the place
    // within the clip, not the total played.
    EXPECT_NEAR(source->time(), 0.2, 1e-3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend().voiceCount(), 0);
}

TEST_F(AudioSourceTest, DisablingDestroyingOrChangingTheClipStops) {
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend().voiceCount(), 0);
    source->Play();  // not active and enabled: refused
    EXPECT_FALSE(source->isPlaying());

    source->SetEnabled(true);
    source->Play();
    source->SetClip(std::make_shared<AudioClip>(AudioClip::Silent("other", 1.0)));
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_EQ(backend().voiceCount(), 0);
    source->gameObject()->SetActive(true);
    source->Play();
    Destroy(source->gameObject());
    EXPECT_EQ(backend().voiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    auto* go = GameObject::Create("intro");
    // Inactive while it is assembled, so that the clip and playOnAwake are in place before the
    // source can start by itself. Activating the object is then not enough, as the component is
    // still disabled; the start comes with the second of the two switches.
    go->SetActive(false);
    auto* intro = go->AddComponent<AudioSource>();
    intro->SetClip(clip);
    intro->playOnAwake = true;
    intro->SetEnabled(false);
    go->SetActive(true);
    EXPECT_FALSE(intro->isPlaying());
    intro->SetEnabled(true);
    EXPECT_TRUE(intro->isPlaying());
}

TEST_F(AudioSourceTest, VolumesReachTheBackend) {
    std::vector<std::string> calls;
    // Set before the swap: the new backend's first note then shows that SetBackend hands over the
    // current master volume.
    AudioListener::SetVolume(0);
    m_engine->audio().SetBackend(std::make_unique<RecordingBackend>(&calls));
    EXPECT_EQ(calls, (std::vector<std::string>{"Master 0%"}));  // carried over
    calls.clear();

    source->SetVolume(0.4f);
    source->SetLoop(true);
    source->Play();
    source->SetVolume(2);  // clamped
    AudioListener::SetVolume(0.75f);
    EXPECT_EQ(AudioListener::volume(), 0.75f);
    source->Stop();
    // Volume and loop set before Play make no calls of their own but travel with it. In "SetVolume
    // 1 100%" the 1 is the voice and 100% is the 2 after clamping. The listener's volume goes to
    // the master and leaves the voice's own volume alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"Play one second 40% loop", "SetVolume 1 100%",
                                               "Master 75%", "Stop 1"}));
    EXPECT_EQ(source->volume(), 1.0f);
}

}  // namespace
}  // namespace lb
