// Engine benchmarks: one frame of a busy scene, and a save of the stored settings.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"

namespace lb {
namespace {

/// A data folder for one benchmark, removed afterwards.
class BenchDir {
public:
    explicit BenchDir(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() /
                 ("lb-bench-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    EngineConfig Config() const {
        EngineConfig c;
        c.dataDir = m_path;
        c.seed = 1;
        c.quietLog = true;
        return c;
    }

private:
    std::filesystem::path m_path;
};

/// Trivial per-frame work, like a small game component.
class Drifter : public Component {
public:
    void Update() override {
        m_phase += Time::deltaTime();
        if (m_phase > 1)
            m_phase -= 1;
        benchmark::DoNotOptimize(m_phase);
    }

private:
    float m_phase = 0;
};

Routine Ticker(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

/// Starts a routine that resumes every frame.
class RoutineHost : public Component {
public:
    explicit RoutineHost(int* ticks) : m_ticks(ticks) {}
    void Start() override { StartCoroutine(Ticker(m_ticks)); }

private:
    int* m_ticks;
};

// 300 objects in three levels (12 roots, 4 children each, 5 grandchildren each), a Drifter on
// every fifth, 50 endless tweens and 10 routines stepping every frame.
void BM_Frame(benchmark::State& state) {
    BenchDir dir("frame");
    Engine engine(dir.Config());
    std::vector<GameObject*> all;
    for (int r = 0; r < 12; ++r) {
        GameObject* root = GameObject::Create("root" + std::to_string(r));
        all.push_back(root);
        for (int c = 0; c < 4; ++c) {
            GameObject* child = GameObject::Create("child", root->transform());
            all.push_back(child);
            for (int g = 0; g < 5; ++g)
                all.push_back(GameObject::Create("leaf", child->transform(), g % 2 == 0));
        }
    }
    for (size_t i = 0; i < all.size(); i += 5)
        all[i]->AddComponent<Drifter>();
    int ticks = 0;
    for (int i = 0; i < 10; ++i)
        all[size_t(i) * 7 + 1]->AddComponent<RoutineHost>(&ticks);
    for (int i = 0; i < 50; ++i) {
        Transform* t = all[size_t(i) * 6 + 2]->transform();
        if (i % 2 == 0)
            Tweens::LocalMoveY(t, 50, 0.5f + 0.01f * float(i)).SetLoops(-1, LoopType::Yoyo);
        else
            Tweens::Scale(t, 1.2f, 0.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
    engine.Step(1.0f / 60);  // the first frame runs Start
    const int ticksBefore = ticks;
    for (auto _ : state)
        engine.Step(1.0f / 60);
    state.counters["objects"] = double(all.size());
    state.counters["tweens"] = double(Tweens::ActiveCount());
    state.counters["routines"] = double(ticks - ticksBefore) / double(state.iterations());
}
BENCHMARK(BM_Frame);

// 20 changed settings, then one Save and the wait for its commit (one transaction on disk).
void BM_PrefsSave(benchmark::State& state) {
    BenchDir dir("prefs");
    Engine engine(dir.Config());
    PrefsStore& prefs = engine.prefs();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int k = 0; k < 10; ++k)
            prefs.SetInt("int_" + std::to_string(k), round + k);
        for (int k = 0; k < 10; ++k)
            prefs.SetString("text_" + std::to_string(k), "value " + std::to_string(round + k));
        prefs.Save();
        benchmark::DoNotOptimize(prefs.WaitForCommits());
    }
}
BENCHMARK(BM_PrefsSave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lb

BENCHMARK_MAIN();
