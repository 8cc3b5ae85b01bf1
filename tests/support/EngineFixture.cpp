#include "support/EngineFixture.h"

#include <atomic>
#include <random>

#include <unistd.h>

namespace lb::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    m_path = std::filesystem::temp_directory_path() /
             ("lb-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
              std::to_string(rd()));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    std::error_code ec;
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

void EngineTest::Restart() {
    m_engine.reset();
    m_engine = std::make_unique<Engine>(MakeConfig());
}

}  // namespace lb::test
