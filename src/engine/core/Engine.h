#pragma once
// Engine: owns the subsystems and runs the frame loop in its fixed order.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ExactCast.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace lb {

class Component;
class GameObject;
class Object;
class LogSink;
class SceneManager;
class RoutineRunner;
class TweenManager;
class InputSystem;
class PhysicsWorld;
class AudioSystem;
class PrefsStore;
class ResourceRegistry;
class Assets;
class Device;
class RandomSource;
class RenderBackend;
class Platform;
class FetchService;
class PictureDecoder;

/// How an engine is set up: where it keeps its data and which facts it pretends.
struct EngineConfig {
    /// The persistent data folder; empty picks $XDG_DATA_HOME/lustre-blocks.
    std::filesystem::path dataDir;
    /// Seed of the engine's random sources; none seeds from the clock.
    std::optional<uint64_t> seed;
    /// Overrides of the system language (a code such as "ko") and locale country ("KR").
    std::string language;
    std::string country;
    /// Screen size in pixels (the window's, or the pretended one when headless).
    int screenWidth = 540;
    int screenHeight = 960;
    float dpi = 160;
    /// The wall clock moves with stepped time, from this Unix time (drive protocol, tests).
    std::optional<int64_t> steppedClock;
    /// Leave the log out of standard error (tests).
    bool quietLog = false;
    /// The read-only asset bundle (`--assets DIR`); none looks beside the executable.
    std::optional<std::filesystem::path> assetsDir;
};

/// The engine: the scene tree's lifecycle, the clock and every subsystem. One exists at a
/// time; the static accessors of the engine's facades (Time, Input, Prefs, Log...) reach it
/// through Get(). Tests create one per test and step it with explicit deltas.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine. Only valid while one exists.
    static Engine& Get();
    static bool Exists();

    const EngineConfig& config() const { return m_config; }
    TimeState& time() { return m_time; }
    LogSink& log() { return *m_log; }
    SceneManager& scenes() { return *m_scenes; }
    RoutineRunner& routines() { return *m_routines; }
    TweenManager& tweens() { return *m_tweens; }
    InputSystem& input() { return *m_input; }
    PhysicsWorld& physics() { return *m_physics; }
    AudioSystem& audio() { return *m_audio; }
    PrefsStore& prefs() { return *m_prefs; }
    ResourceRegistry& resources() { return *m_resources; }
    /// The shipped files: fonts, configuration, stage packs.
    Assets& assets() { return *m_assets; }
    Device& device() { return *m_device; }
    RandomSource& random() { return *m_random; }

    /// Installs the drawing backend (null: nothing is drawn).
    void SetRenderBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* renderBackend() { return m_render.get(); }
    /// Installs the window and event backend (null: a headless platform).
    void SetPlatform(std::unique_ptr<Platform> platform);
    Platform* platform() { return m_platform.get(); }
    /// The worker threads that run web and file transfers (started on first use).
    FetchService& fetches();
    /// Installs the image decoder pictures are loaded with (null: pictures cannot be decoded).
    void SetPictureDecoder(std::unique_ptr<PictureDecoder> decoder);
    PictureDecoder* pictureDecoder() { return m_pictureDecoder.get(); }

    /// Runs one frame with `deltaSeconds` of real time (scaled by timeScale for game time).
    void Step(float deltaSeconds);
    /// Runs frames of `frameSeconds` until `seconds` of real time have passed.
    void StepSeconds(float seconds, float frameSeconds = 1.0f / 60);
    /// Runs `count` frames of `frameSeconds`.
    void StepFrames(int count, float frameSeconds = 1.0f / 60);

    /// Real seconds the frame loop may wait before the next frame without missing anything
    /// scheduled: 0 while a tween or an animation plays, a routine waits for a frame or a
    /// condition, a scene loads or the pointer is held; otherwise the time to the nearest
    /// timed wait of a routine, a tween's or call's start delay, a delayed destroy or a
    /// delayed sound; infinity when nothing is scheduled. Components that poll in Update are
    /// not seen: a loop that sleeps wakes at least once a second for them.
    double SecondsUntilNextWork() const;

    /// Sends focus, pause and quit events to every live component.
    void SendFocus(bool hasFocus);
    void SendPause(bool paused);
    /// The quit event: every live component's OnApplicationQuit, then the pending stored
    /// settings are committed. The main loops send it at every clean quit.
    void SendQuit();
    /// Commits the pending stored settings and waits until everything saved so far is
    /// durable (the quit event, the app going to the background or being ended by the
    /// system).
    void CommitStoredSettings();
    /// Frees the picture caches of the render backend (the system is short of memory),
    /// logging how many bytes they held; answers that number.
    size_t ReleaseCaches();
    /// Asks the main loop to end (Application.Quit).
    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    /// True once the quit event has been sent or the engine has begun shutting down: nothing
    /// should create long-lived objects any more.
    bool quitting() const { return m_quitting; }

    /// Every live component, in the order they were added (engine and tests).
    std::vector<Component*> LiveComponents() const;
    /// The first live component of type T on an active object of a loaded scene, or null.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : OfType<T>())
            if (IsFindable(c))
                return dynamic_cast<T*>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : OfType<T>())
            if (IsFindable(c))
                out.push_back(dynamic_cast<T*>(c));
        return out;
    }

    // Lifecycle plumbing used by GameObject and Component.
    void Register(Component* c) {
        m_components.push_back(c);
        ++m_componentsChanged;
    }
    void Bury(std::unique_ptr<Object> obj);
    void DestroyLater(Object* obj, float delay);

private:
    bool IsFindable(const Component* c) const;
    /// Every registered component that is a T, in order; kept until components come or go
    /// (a search by type runs several times a frame: the main camera, the banner).
    template <class T>
    const std::vector<Component*>& OfType() const {
        auto& found = m_ofType[std::type_index(typeid(T))];
        if (found.first != m_componentsChanged) {
            found.second.clear();
            for (Component* c : m_components) {
                // A final class is matched by its type alone, far cheaper than a cast.
                if constexpr (std::is_final_v<T>) {
                    if (ExactCast<T>(c))
                        found.second.push_back(c);
                } else if (dynamic_cast<T*>(c)) {
                    found.second.push_back(c);
                }
            }
            found.first = m_componentsChanged;
        }
        return found.second;
    }
    void RunStartPass();
    template <class F>
    void ForEachActive(F&& hook);
    void FreeDestroyed();

    EngineConfig m_config;
    TimeState m_time;
    std::unique_ptr<LogSink> m_log;
    std::unique_ptr<Device> m_device;
    std::unique_ptr<RandomSource> m_random;
    std::unique_ptr<PrefsStore> m_prefs;
    std::unique_ptr<Assets> m_assets;
    std::unique_ptr<ResourceRegistry> m_resources;
    std::unique_ptr<InputSystem> m_input;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<RoutineRunner> m_routines;
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<RenderBackend> m_render;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<PictureDecoder> m_pictureDecoder;
    std::unique_ptr<FetchService> m_fetches;

    std::vector<Component*> m_components;  // registry, compacted at frame end
    uint64_t m_componentsChanged = 0;      // counts additions and removals
    mutable std::unordered_map<std::type_index, std::pair<uint64_t, std::vector<Component*>>>
        m_ofType;
    std::vector<std::unique_ptr<Object>> m_graveyard;  // destroyed, freed at frame end
    int m_trimmedAfter = 0;  // the scene activation after which the heap was last trimmed
    struct Delayed {
        Ref<Object> target;
        double at;
    };
    std::vector<Delayed> m_delayedDestroys;
    bool m_quitRequested = false;
    bool m_quitting = false;
    bool m_inFrame = false;
};

/// The running engine's `FindObjectOfType`.
template <class T>
T* FindObjectOfType() {
    return Engine::Get().FindObjectOfType<T>();
}

}  // namespace lb
