#pragma once
// Device: facts about the machine and the app's folders.

#include <cstdint>
#include <filesystem>
#include <string>

namespace lb {

struct EngineConfig;

/// The device facts game code reads: language, country, memory, screen, the data folder, a
/// unique id, and the wall clock (which moves with stepped time when the engine is driven).
class Device {
public:
    explicit Device(const EngineConfig& config);
    ~Device();

    /// The persistent data folder (created if missing).
    const std::filesystem::path& persistentDataPath() const { return m_dataDir; }
    int screenWidth() const { return m_width; }
    int screenHeight() const { return m_height; }
    void SetScreenSize(int w, int h) { m_width = w, m_height = h; }

private:
    std::filesystem::path m_dataDir;
    int m_width = 540, m_height = 960;
};

}  // namespace lb
