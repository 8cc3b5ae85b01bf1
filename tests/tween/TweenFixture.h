#pragma once
// Shared set-up of the tween tests: an engine stepped in 1/60 s frames and a test object.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace lb::test {

class TweenTest : public EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 60;

    TweenTest() {
        m_go = GameObject::Create("tweened");
        m_t = m_go->transform();
    }
    /// Runs `n` frames of 1/60 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            m_engine->Step(kFrame);
    }
    float X() const { return m_t->localPosition().x; }
    void SetX(float x) { m_t->SetLocalPosition({x, 0, 0}); }

    GameObject* m_go = nullptr;
    Transform* m_t = nullptr;
};

}  // namespace lb::test
