#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Heap.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/DataDirs.h"
#include "engine/device/Device.h"
#include "engine/device/RandomSource.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/net/FetchService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/RenderBackend.h"
#include "engine/resources/Assets.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/tween/TweenManager.h"

namespace lb {

namespace {
// The one running engine. The engine is the platform the game runs on; its facades (Time,
// Input, Prefs, Log, ...) are static like the platform's own, and reach it through this.
Engine* g_engine = nullptr;

// Frames between two trims of the heap while the game runs (two seconds at 60 frames a second).
constexpr long long kTrimFrames = 120;

uint64_t ClockSeed() {
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

Engine& Engine::Get() {
    if (!g_engine)
        std::terminate();  // a facade used with no engine: a programming error
    return *g_engine;
}

bool Engine::Exists() {
    return g_engine != nullptr;
}

Engine::Engine(EngineConfig config) : m_config(std::move(config)) {
    if (g_engine)
        std::terminate();  // two engines at once: a programming error
    g_engine = this;
    m_log = std::make_unique<LogSink>();
    m_log->SetQuiet(m_config.quietLog);
    m_device = std::make_unique<Device>(m_config);
    const auto logFile = LogFileFor(m_config.dataDir);
    if (logFile.parent_path() != m_device->persistentDataPath()) {
        std::error_code ec;
        std::filesystem::create_directories(logFile.parent_path(), ec);
    }
    m_log->SetFile(logFile);
    m_random = std::make_unique<RandomSource>(m_config.seed.value_or(ClockSeed()));
    m_prefs = std::make_unique<PrefsStore>(m_device->persistentDataPath() / "prefs.sqlite");
    m_assets = std::make_unique<Assets>(Assets::FindBundle(m_config.assetsDir));
    if (m_assets->hasBundle())
        Log::Info("Assets: the bundle at " + m_assets->root().string());
    else
        Log::Info("Assets: no bundle found; fonts come from the desktop");
    m_resources = std::make_unique<ResourceRegistry>(m_device->persistentDataPath());
    m_resources->SetAssets(m_assets.get());
    m_input = std::make_unique<InputSystem>();
    m_input->SetScreenHeight(float(m_config.screenHeight));
    m_physics = std::make_unique<PhysicsWorld>();
    m_audio = std::make_unique<AudioSystem>();
    m_routines = std::make_unique<RoutineRunner>();
    m_tweens = std::make_unique<TweenManager>();
    m_scenes = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    m_quitting = true;
    // Tear down in reverse: scene objects first (their OnDestroy may still use services).
    m_routines->Clear();
    m_tweens->Clear();
    m_scenes->UnloadAll();
    FreeDestroyed();
    m_scenes.reset();
    m_graveyard.clear();
    m_tweens.reset();
    m_routines.reset();
    m_fetches.reset();  // cancels transfers in progress and joins their workers
    m_pictureDecoder.reset();
    m_render.reset();
    m_platform.reset();
    m_audio.reset();
    m_physics.reset();
    m_input.reset();
    m_resources.reset();
    m_assets.reset();
    m_prefs.reset();
    m_random.reset();
    m_device.reset();
    m_log.reset();
    g_engine = nullptr;
}

void Engine::SetRenderBackend(std::unique_ptr<RenderBackend> backend) {
    m_render = std::move(backend);
}

void Engine::SetPlatform(std::unique_ptr<Platform> platform) {
    m_platform = std::move(platform);
}

FetchService& Engine::fetches() {
    if (!m_fetches)
        m_fetches = std::make_unique<FetchService>();
    return *m_fetches;
}

void Engine::SetPictureDecoder(std::unique_ptr<PictureDecoder> decoder) {
    m_pictureDecoder = std::move(decoder);
}

bool Engine::IsFindable(const Component* c) const {
    if (!c->isActiveAndEnabled())
        return false;
    const Scene* s = c->gameObject()->scene();
    return s && s->isLive();
}

std::vector<Component*> Engine::LiveComponents() const {
    std::vector<Component*> out;
    for (Component* c : m_components)
        if (c->alive())
            out.push_back(c);
    return out;
}

// Walks by index because a hook may add a component and so reallocate the vector. Entries are
// removed only in FreeDestroyed, which Step calls after its passes, so the first n stay in place.
// A std::exception from one hook is logged and the pass goes on with the next component.
template <class F>
void Engine::ForEachActive(F&& hook) {
    // Components added during the pass wait for the next one; destroyed ones are skipped.
    const size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c->m_awoken || !c->m_onEnableCalled || !c->isActiveAndEnabled())
            continue;
        try {
            hook(c);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Component hook failed: ") + ex.what());
        }
    }
}

void Engine::RunStartPass() {
    ForEachActive([](Component* c) {
        if (c->m_started)
            return;
        // Set first, so a Start that throws is not tried again; Update then runs all the same.
        c->m_started = true;
        c->Start();
    });
}

void Engine::Step(float deltaSeconds) {
    m_inFrame = true;
    const float dt = std::max(0.0f, deltaSeconds);
    m_time.unscaledDeltaTime = dt;
    m_time.deltaTime = dt * m_time.timeScale;
    m_time.unscaledTime += dt;
    m_time.time += m_time.deltaTime;
    ++m_time.frameCount;

    m_input->BeginFrame();
    m_scenes->Update();

    // Delayed destroys whose time has come.
    for (size_t i = 0; i < m_delayedDestroys.size();) {
        if (m_time.time >= m_delayedDestroys[i].at) {
            Object* o = m_delayedDestroys[i].target.get();
            m_delayedDestroys.erase(m_delayedDestroys.begin() + long(i));
            Object::Destroy(o);
        } else {
            ++i;
        }
    }

    RunStartPass();

    m_time.fixedAccumulator += m_time.deltaTime;
    while (m_time.fixedAccumulator >= m_time.fixedDeltaTime - 1e-7) {
        m_time.fixedAccumulator -= m_time.fixedDeltaTime;
        ForEachActive([](Component* c) { c->FixedUpdate(); });
        m_physics->Step();
    }

    ForEachActive([](Component* c) {
        if (c->m_started)
            c->Update();
    });
    m_routines->ResumeFrame();
    m_tweens->Update(m_time.deltaTime, m_time.unscaledDeltaTime);
    ForEachActive([](Component* c) {
        if (c->m_started)
            c->LateUpdate();
    });
    m_audio->Update(m_time.unscaledDeltaTime);
    if (m_render)
        m_render->Render(*this);
    m_routines->ResumeEndOfFrame();
    FreeDestroyed();
    if (m_scenes->activations() != m_trimmedAfter || m_time.frameCount % kTrimFrames == 0) {
        // A scene came (what the one before it held is freed by now), or a while passed:
        // the heap's free pages go back to the system.
        m_trimmedAfter = m_scenes->activations();
        TrimHeap();
    }
    m_inFrame = false;
}

double Engine::SecondsUntilNextWork() const {
    if (m_scenes->loading() || m_input->GetMouseButton(0) || m_input->GetMouseButtonUp(0))
        return 0;
    double best =
        std::min({m_routines->SecondsUntilDue(m_time), m_tweens->SecondsUntilDue(m_time.timeScale),
                  m_audio->SecondsUntilDue()});
    if (best <= 0)
        return 0;
    // Delays are due in game time and are turned into real seconds here: due at 10 with the clock
    // at 4 and a time scale of 2 gives 3 s. At scale 0 they come no nearer, so they are left out.
    for (const Delayed& d : m_delayedDestroys)
        if (d.target && m_time.timeScale > 0)
            best = std::min(best, std::max(0.0, (d.at - m_time.time) / m_time.timeScale));
    for (Component* c : OfType<Animator>())
        if (static_cast<Animator*>(c)->IsPlaying() && IsFindable(c))
            return 0;
    return best;
}

// Runs at least one frame: 0.5 s at 1/60 s gives 30, while 0.001 s rounds to 0 and is raised to 1.
void Engine::StepSeconds(float seconds, float frameSeconds) {
    // Count whole frames so that rounding never adds or drops one.
    const int frames = std::max(1, int(std::lround(seconds / frameSeconds)));
    StepFrames(frames, frameSeconds);
}

void Engine::StepFrames(int count, float frameSeconds) {
    for (int i = 0; i < count && !m_quitRequested; ++i)
        Step(frameSeconds);
}

void Engine::SendFocus(bool hasFocus) {
    // The list is a copy, so components added by a hook are left out. One destroyed by an earlier
    // hook stays allocated until FreeDestroyed, so alive() can still be asked.
    for (Component* c : LiveComponents()) {
        if (c->alive() && c->m_awoken)
            c->OnApplicationFocus(hasFocus);
    }
}

void Engine::SendPause(bool paused) {
    for (Component* c : LiveComponents()) {
        if (c->alive() && c->m_awoken)
            c->OnApplicationPause(paused);
    }
}

void Engine::SendQuit() {
    m_quitting = true;
    for (Component* c : LiveComponents()) {
        if (c->alive() && c->m_awoken)
            c->OnApplicationQuit();
    }
    // A clean quit keeps every stored setting written so far, also those the game leaves to
    // a later save.
    CommitStoredSettings();
}

void Engine::CommitStoredSettings() {
    // A failed commit is logged by the store and kept pending for the next one.
    m_prefs->Save();
    m_prefs->WaitForCommits();
}

size_t Engine::ReleaseCaches() {
    const size_t bytes = m_render ? m_render->ReleaseCaches() : 0;
    TrimHeap();
    Log::Info("Low memory: released " + std::to_string(bytes) + " bytes of picture caches");
    return bytes;
}

void Engine::Bury(std::unique_ptr<Object> obj) {
    m_graveyard.push_back(std::move(obj));
}

void Engine::DestroyLater(Object* obj, float delay) {
    m_delayedDestroys.push_back({Ref<Object>(obj), m_time.time + delay});
}

namespace {
// Gathers the components of a whole subtree, awoken or not, a parent's before its children's.
// FreeDestroyed picks out the awoken ones for OnDestroy but needs the rest too, to drop their
// registry entries.
void CollectAwoken(Object* obj, std::vector<Component*>& out) {
    if (auto* c = dynamic_cast<Component*>(obj)) {
        out.push_back(c);
        return;
    }
    auto* go = static_cast<GameObject*>(obj);
    for (auto& c : go->components())
        out.push_back(c.get());
    for (auto& ch : go->children())
        CollectAwoken(ch.get(), out);
}
}  // namespace

void Engine::FreeDestroyed() {
    // OnDestroy may destroy more; loop until the graveyard stays empty.
    while (!m_graveyard.empty()) {
        std::vector<std::unique_ptr<Object>> batch;
        // Objects buried by an OnDestroy go into the emptied graveyard and not into the batch
        // being walked.
        batch.swap(m_graveyard);
        std::vector<Component*> dying;
        for (auto& o : batch)
            CollectAwoken(o.get(), dying);
        for (Component* c : dying) {
            // GameObject's constructor marks its Transform as awoken without calling a hook, so
            // transforms are left out by type.
            if (!c->m_awoken || dynamic_cast<Transform*>(c))
                continue;
            try {
                c->OnDestroy();
            } catch (const std::exception& ex) {
                Log::Error(std::string("OnDestroy failed: ") + ex.what());
            }
        }
        // Drop the registry entries before freeing.
        std::sort(dying.begin(), dying.end());
        // Sorting allows a binary search per registry entry. The survivors keep their order, which
        // is the order hooks run in.
        std::erase_if(m_components, [&](Component* c) {
            return std::binary_search(dying.begin(), dying.end(), c);
        });
        // Makes OfType rebuild its cached lists, which would otherwise keep pointers to the
        // components freed next.
        ++m_componentsChanged;
        batch.clear();
    }
}

}  // namespace lb
