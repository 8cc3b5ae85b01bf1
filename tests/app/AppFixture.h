#pragma once
// A fresh engine and Sdk per test (fast, quiet stand-ins), and small helpers for app tests.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "sdk/Sdk.h"
#include "sdk/core/SdkSettings.h"
#include "support/EngineFixture.h"

namespace lb::test {

/// An engine with stepped wall clock and an Sdk with fast answers.
class AppTest : public EngineTest {
protected:
    AppTest() { Reset({}); }
    ~AppTest() override { m_engine.reset(); }

    /// Recreates the engine with `config` changes and an Sdk from `settings`.
    void Reset(std::function<void(EngineConfig&)> tweak, SdkSettings settings = FastSdk()) {
        m_engine.reset();
        EngineConfig c = MakeConfig();
        c.steppedClock = 1'700'000'000;
        if (tweak)
            tweak(c);
        m_engine = std::make_unique<Engine>(c);
        m_sdk = &Sdk::Create(settings);
    }
    static SdkSettings FastSdk() {
        SdkSettings s;
        s.ads.loadSeconds = 0.01;
        s.adNetwork.loadSeconds = 0.01;
        return s;
    }
    /// Runs frames of 1/60 s until `done` holds or `seconds` have passed; true when it held.
    bool StepUntil(const std::function<bool()>& done, float seconds = 5) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) {
            m_sdk->Flush();
            m_engine->Step(1.0f / 60);
        }
        return done();
    }
    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds = 0.05f) {
        return std::make_shared<AudioClip>(name, 8000, 1,
                                           std::vector<float>(size_t(8000 * seconds), 0.1f));
    }

    Sdk* m_sdk = nullptr;
};

}  // namespace lb::test
