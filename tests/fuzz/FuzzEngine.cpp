/*
 * Keeps one engine and one per-process data folder in a function-local static, so every fuzz input
 * of a run shares them. The folder appears on first access, while the engine waits for the first
 * SharedEngine call.
 */
#include "FuzzEngine.h"

#include <unistd.h>

#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace lb::fuzz {

namespace {

struct Shared {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;

    Shared() {
        dir = std::filesystem::temp_directory_path() / ("lb-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~Shared() {
        // Destroy the engine before its folder disappears; the error code keeps a failed removal
        // from throwing here.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Shared& Get() {
    static Shared shared;
    return shared;
}

}  // namespace

Engine& SharedEngine() {
    Shared& s = Get();
    if (!s.engine) {
        EngineConfig config;
        config.dataDir = s.dir;
        config.seed = 1;
        config.quietLog = true;
        config.steppedClock = 1700000000;
        s.engine = std::make_unique<Engine>(config);
    }
    return *s.engine;
}

void ForgetLog() {
    if (Engine::Exists())
        Engine::Get().log().ClearEntries();
}

const std::filesystem::path& DataDir() {
    return Get().dir;
}

}  // namespace lb::fuzz
