#pragma once
// A fresh engine per test, with a temporary data folder and a quiet log.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace lb::test {

/// A temporary folder removed when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// Creates an Engine with a temporary data folder, seed 1 and a quiet log.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    /// Makes a new engine (the old one is destroyed first) over the same data folder.
    void Restart();
    /// Steps frames of 1/60 s until `done` holds or `wallSeconds` of real time pass (work on
    /// other threads, such as transfers, needs real time); whether it held.
    bool StepUntil(const std::function<bool()>& done, double wallSeconds = 10);
    EngineConfig MakeConfig() const;

    TempDir m_dir;
    std::unique_ptr<Engine> m_engine;
};

}  // namespace lb::test
