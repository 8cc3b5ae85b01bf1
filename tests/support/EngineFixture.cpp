/*
 * Gives each test its own folder and its own engine writing into it. The folder member is declared
 * before the engine, so it exists when the configuration reads its path and is removed only after
 * the engine has gone.
 */
#include "support/EngineFixture.h"

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include <unistd.h>

namespace lb::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The process id separates test programs running in parallel, and the counter separates
    // folders within one process.
    m_path = std::filesystem::temp_directory_path() /
             ("lb-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
              std::to_string(rd()));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(m_path, ec);
}

EngineConfig EngineTest::MakeConfig() const {
    EngineConfig c;
    c.dataDir = m_dir.path();
    c.seed = 1;
    c.quietLog = true;
    return c;
}

EngineTest::EngineTest() {
    m_engine = std::make_unique<Engine>(MakeConfig());
}

EngineTest::~EngineTest() {
    m_engine.reset();
}

bool EngineTest::StepUntil(const std::function<bool()>& done, double wallSeconds) {
    const auto limit = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(wallSeconds));
    while (!done() && std::chrono::steady_clock::now() < limit) {
        m_engine->Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The condition is asked once more, so one that came true during the last step still counts
    // after the time limit.
    return done();
}

void EngineTest::Restart() {
    // Without this reset the new engine would be built while the old one still lived on the same
    // folder.
    m_engine.reset();
    m_engine = std::make_unique<Engine>(MakeConfig());
}

}  // namespace lb::test
